#pragma once
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace reports {

// A fault in a layout: an expression that does not parse, a field the query
// lacks. Raised while a report is prepared, never while it is drawn.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A value of the expression language: nothing, a number, a text or the
// outcome of a comparison.
struct Val {
    enum class Kind { Null, Number, Text, Bool };
    Kind kind = Kind::Null;
    double number = 0;
    QString text;

    static Val null() { return {}; }
    static Val num(double n) { return {Kind::Number, n, {}}; }
    static Val str(const QString& t) { return {Kind::Text, 0, t}; }
    static Val boolean(bool b) { return {Kind::Bool, b ? 1.0 : 0.0, {}}; }
    bool isNull() const { return kind == Kind::Null; }
    // Numbers of arithmetic: nothing counts 0, a text its numeric reading.
    double toNumber() const;
    bool truthy() const;
};

// How values print: numbers through a mask, or without one in the default
// format (the shortest form that reads back as the same number, at most 15
// significant digits, e.g. 12, 12,5, 0,3), with the given decimal separator;
// texts as they are; nothing as an empty text.
QString formatValue(const Val& v, const QString& mask, QChar decimalPoint);

// What an expression reads: the fields of the current row and the page.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    // The value of a column (as bound by Expression::bind) in the current row.
    virtual Val fieldValue(int column, const QString& name) const = 0;
    virtual int pageNumber() const = 0;
};

// One expression of a layout, parsed once:
//   field names (also query.field), numbers, 'texts', + (adds numbers, joins
//   texts), - * /, = <> < > <= >=, parentheses, IF(c,a,b) (also if), STR(n),
//   SUM(x), PAGENUMBER.
// SUM(x) keeps a running total of x over the rows given to accumulate();
// resetSums() starts it again. A division by zero gives nothing (an empty
// box), so a rate over no hours prints blank instead of a made-up figure.
class Expression {
public:
    explicit Expression(const QString& text);
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    const QString& text() const { return m_text; }
    // Resolves field names to columns; unknown names raise ReportError.
    void bind(const std::function<int(const QString&)>& columnOf);
    Val evaluate(const EvalContext& ctx) const;
    // Adds the current row to every SUM of the expression.
    void accumulate(const EvalContext& ctx);
    void resetSums();
    bool hasSums() const;

    struct Node;

private:
    QString m_text;
    std::unique_ptr<Node> m_root;
};

} // namespace reports
