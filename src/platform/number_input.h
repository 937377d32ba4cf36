#pragma once
#include <QString>
#include <QStyledItemDelegate>
#include <QValidator>

class QLineEdit;

namespace platform {

// What a numeric box or grid cell accepts: how many digits may follow the
// decimal separator (0: whole numbers only) and the range of the column.
struct NumberRule {
    int decimals = 0;
    double minimum = 0;
    double maximum = 2147483647.0;
    // A fraction may be typed with a comma or a point; with this set the
    // box shows a point whichever the user typed.
    bool pointOnly = false;
};

// The verdict on a whole text.
struct NumberCheck {
    enum State { Ok, Empty, Malformed, OutOfRange } state = Empty;
    double value = 0;
    // The number as bound to the database: '.' as separator, no blanks.
    QString plain;
};

// Reads a whole text against a rule: optional minus (when the range allows
// it), digits, at most one separator ('.' or ',') with at most
// rule.decimals digits after it. Blanks around it are ignored.
NumberCheck checkNumber(const QString& text, const NumberRule& rule);

// The message for a text that is not a number of the rule.
QString numberMessage(const NumberRule& rule);

// Keeps a box's text a possible number of the rule however it arrives
// (typed, pasted, dropped): a text that can never become one is refused
// as a whole. A text in the making ("", "-", "12,") passes; checkNumber
// decides on saving.
class NumberValidator : public QValidator {
    Q_OBJECT
public:
    explicit NumberValidator(const NumberRule& rule, QObject* parent = nullptr);
    const NumberRule& rule() const { return m_rule; }
    State validate(QString& input, int& pos) const override;

signals:
    // A text was refused; attempted is what the box would have held.
    void refused(const QString& attempted) const;

private:
    NumberRule m_rule;
};

// Puts a NumberValidator on a box. A refused paste or drop is told in an
// error box; a single refused key is just swallowed.
NumberValidator* makeNumberBox(QLineEdit* box, const NumberRule& rule);

// Editors of a grid whose columns hold numbers: each column given a rule
// gets a validated editor, and what the user leaves in it is checked as a
// whole before the model sees it. A malformed, out-of-range or (where the
// column needs a value) empty text is refused with an error box and the
// cell keeps what it had.
class NumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit NumberDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
    void setRule(int column, const NumberRule& rule, bool required);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    // Tab and Enter on a text the rule refuses would otherwise do nothing
    // at all; here they hand it over (and so refuse it with a message) and
    // close the editor.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable bool m_telling = false;
    struct ColumnRule {
        NumberRule rule;
        bool required = false;
    };
    QHash<int, ColumnRule> m_rules;
};

} // namespace platform
