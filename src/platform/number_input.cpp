#include "platform/number_input.h"

#include "core/messages.h"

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
// false when it holds anything else.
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
    if (p->negative && rule.minimum >= 0)
        return false;
    if (p->separator && rule.decimals == 0)
        return false;
    if (p->fraction.size() > rule.decimals)
        return false;
    QString whole = p->whole;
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
    if (!split(t, rule, &p) || (p.whole.isEmpty() && p.fraction.isEmpty())
        || (p.separator && p.fraction.isEmpty())) {
        // too many digits is a number out of range, anything else is no number
        static const QRegularExpression digits(QStringLiteral("^-?\\d+([.,]\\d+)?$"));
        c.state = digits.match(t).hasMatch() ? NumberCheck::OutOfRange : NumberCheck::Malformed;
        return c;
    }
    c.plain = plainOf(p);
    c.value = QLocale::c().toDouble(c.plain);
    c.state = c.value < rule.minimum || c.value > rule.maximum ? NumberCheck::OutOfRange : NumberCheck::Ok;
    return c;
}

QString numberMessage(const NumberRule& rule)
{
    QString text = QStringLiteral("Введите число от %1 до %2").arg(boundText(rule.minimum, 0), boundText(rule.maximum, 0));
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
    if (p.whole.isEmpty() && p.fraction.isEmpty())
        return Intermediate;
    if (p.separator && p.fraction.isEmpty())
        return Intermediate;
    const double v = QLocale::c().toDouble(plainOf(p));
    return v < m_rule.minimum || v > m_rule.maximum ? Intermediate : Acceptable;
}

NumberValidator* makeNumberBox(QLineEdit* box, const NumberRule& rule)
{
    auto* v = new NumberValidator(rule, box);
    box->setValidator(v);
    QObject::connect(v, &NumberValidator::refused, box, [box, rule](const QString& attempted) {
        if (attempted.size() - box->text().size() > 1)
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
