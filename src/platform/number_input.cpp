#include "platform/number_input.h"

#include "core/messages.h"
#include "platform/reentry_guard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace platform {
namespace {

// Digits the whole part of the range's widest bound may have.
int integerDigits(const NumberRule& rule)
{
    const double widest = std::max(std::fabs(rule.minimum), std::fabs(rule.maximum));
    return std::max(1, int(QString::number(std::floor(widest), 'f', 0).size()));
}

struct Parts {
    bool negative = false;
    QString whole;
    bool separator = false;
    QString fraction;
};

// Splits a text into sign, whole digits, separator and fraction digits;
// false when it is not shaped like a number at all (letters, a second
// separator, a minus where the range has no negatives).
bool split(const QString& text, const NumberRule& rule, Parts* p)
{
    static const QRegularExpression re(QStringLiteral("^(-?)(\\d*)(?:([.,])(\\d*))?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    p->negative = !m.captured(1).isEmpty();
    p->whole = m.captured(2);
    p->separator = m.capturedLength(3) > 0;
    p->fraction = m.captured(4);
    return !(p->negative && rule.minimum >= 0);
}

// A number shaped text that the rule allows: no fraction where whole
// numbers are asked for, no more decimals and whole digits than the column has.
bool fits(const Parts& p, const NumberRule& rule)
{
    if (p.separator && rule.decimals == 0)
        return false;
    if (p.fraction.size() > rule.decimals)
        return false;
    QString whole = p.whole;
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    return whole.size() <= integerDigits(rule);
}

QString plainOf(const Parts& p)
{
    QString s = p.negative ? QStringLiteral("-") : QString();
    s += p.whole.isEmpty() ? QStringLiteral("0") : p.whole;
    if (!p.fraction.isEmpty())
        s += QLatin1Char('.') + p.fraction;
    return s;
}

QString boundText(double v, int decimals)
{
    return QLocale().toString(v, 'f', decimals);
}

} // namespace

NumberCheck checkNumber(const QString& text, const NumberRule& rule)
{
    NumberCheck c;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return c;
    Parts p;
    if (!split(t, rule, &p) || (p.whole.isEmpty() && p.fraction.isEmpty()) || (p.separator && p.fraction.isEmpty())
        || !fits(p, rule)) {
        c.state = NumberCheck::Malformed;
        return c;
    }
    c.plain = plainOf(p);
    c.value = QLocale::c().toDouble(c.plain);
    c.state = c.value < rule.minimum || c.value > rule.maximum ? NumberCheck::OutOfRange : NumberCheck::Ok;
    return c;
}

QString numberMessage(const NumberRule& rule)
{
    QString text = QStringLiteral("Введите число от %1 до %2")
                       .arg(boundText(std::ceil(rule.minimum), 0), boundText(std::floor(rule.maximum), 0));
    if (rule.decimals == 0)
        text += QStringLiteral(" без дробной части.");
    else
        text += QStringLiteral(", не более %1 знаков после запятой.").arg(rule.decimals);
    return text;
}

NumberValidator::NumberValidator(const NumberRule& rule, QObject* parent) : QValidator(parent), m_rule(rule) {}

QValidator::State NumberValidator::validate(QString& input, int& pos) const
{
    const QString trimmed = input.trimmed();
    if (trimmed != input) {
        pos = std::min(pos, int(trimmed.size()));
        input = trimmed;
    }
    if (m_rule.pointOnly)
        input.replace(QLatin1Char(','), QLatin1Char('.'));
    Parts p;
    if (!split(input, m_rule, &p)) {
        emit refused(input);
        return Invalid;
    }
    // A number in the making, or one the rule will refuse when the box is
    // left: it stays as typed, so the user sees what is refused and why.
    if (p.whole.isEmpty() && p.fraction.isEmpty())
        return Intermediate;
    if ((p.separator && p.fraction.isEmpty()) || !fits(p, m_rule))
        return Intermediate;
    const double v = QLocale::c().toDouble(plainOf(p));
    return v < m_rule.minimum || v > m_rule.maximum ? Intermediate : Acceptable;
}

namespace {
// Tells the user's ways of putting text into a box apart: a refused key is
// just not typed, a refused paste (menu or keys, with the box focused) or
// drop is told; the program's own setText is not the user's doing.
class InputWatch : public QObject {
public:
    using QObject::QObject;
    bool typing = false;
    bool dropping = false;
    bool telling = false; // a refusal's box is open
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(e);
            typing = k->text().size() == 1 && k->text().at(0).isPrint()
                     && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            dropping = false;
            break;
        }
        case QEvent::KeyRelease: typing = false; break;
        case QEvent::DragEnter:
        case QEvent::Drop: dropping = true; break;
        case QEvent::DragLeave: dropping = false; break;
        default: break;
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

NumberValidator* makeNumberBox(QLineEdit* box, const NumberRule& rule)
{
    auto* v = new NumberValidator(rule, box);
    box->setValidator(v);
    auto* watch = new InputWatch(box);
    box->installEventFilter(watch);
    QObject::connect(v, &NumberValidator::refused, box, [box, watch, rule] {
        const bool told = !watch->typing && (watch->dropping || box->hasFocus());
        watch->dropping = false;
        // The box's event loop may validate the text again (another paste,
        // a focus change): one box at a time.
        if (ReentryGuard guard{watch->telling}; told && guard)
            msg::error(numberMessage(rule));
    });
    return v;
}

void NumberDelegate::setRule(int column, const NumberRule& rule, bool required)
{
    m_rules.insert(column, {rule, required});
}

QWidget* NumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = qobject_cast<QLineEdit*>(w);
    const auto it = m_rules.constFind(index.column());
    if (edit && it != m_rules.constEnd()) {
        makeNumberBox(edit, it->rule);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return w;
}

bool NumberDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (edit && event->type() == QEvent::KeyPress && edit->validator() && !edit->hasAcceptableInput()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit commitData(edit);
            emit closeEditor(edit, NoHint);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void NumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    const auto it = m_rules.constFind(index.column());
    if (!edit || it == m_rules.constEnd()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Unchanged text: nothing to check and nothing to write.
    if (edit->text() == index.data(Qt::EditRole).toString())
        return;
    // A refusal's box takes the focus from the editor, which may commit it
    // again from inside the box: that second commit is dropped.
    ReentryGuard guard{m_telling};
    if (!guard)
        return;
    const NumberCheck c = checkNumber(edit->text(), it->rule);
    switch (c.state) {
    case NumberCheck::Ok:
        model->setData(index, c.plain, Qt::EditRole);
        return;
    case NumberCheck::Empty:
        if (!it->required) {
            model->setData(index, QString(), Qt::EditRole);
            return;
        }
        msg::error(QStringLiteral("Все поля должны быть заполнены!"));
        return;
    default:
        msg::error(numberMessage(it->rule));
        return;
    }
}

} // namespace platform
