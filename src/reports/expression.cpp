/*
 * Parses the report expression language into a tree of Nodes and evaluates that tree against an
 * EvalContext. The Parser reads tokens one at a time and builds the tree by recursive descent,
 * with one method per precedence level. It throws ReportError, giving the position of the current
 * token, on any fault. Expression owns the root, and bind() must run before evaluate() so that
 * each field node carries its column. accumulate() adds the current row into running totals kept
 * inside the SUM nodes, which evaluate() then reads back; these totals are the only state that
 * changes after parsing.
 */
#include "reports/expression.h"

#include "reports/masks.h"

#include <cmath>
#include <vector>

namespace reports {

// Numbers and comparison outcomes give their stored number (true is 1, false 0). A text is trimmed
// and read with a comma taken as decimal point, so ' 12,5 ' gives 12.5. A text that does not read
// as a number, and nothing, give 0.
double Val::toNumber() const
{
    switch (kind) {
    case Kind::Number:
    case Kind::Bool:
        return number;
    case Kind::Text: {
        bool ok = false;
        QString t = text.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        const double d = t.toDouble(&ok);
        return ok ? d : 0.0;
    }
    case Kind::Null:
        break;
    }
    return 0.0;
}

// Any non-empty text counts as true, so '0' is true while the number 0 is false.
bool Val::truthy() const
{
    switch (kind) {
    case Kind::Number:
    case Kind::Bool:
        return number != 0.0;
    case Kind::Text:
        return !text.isEmpty();
    case Kind::Null:
        break;
    }
    return false;
}

// Only numbers and comparison outcomes go through the mask, so a true comparison reaches
// formatMask as 1.
QString formatValue(const Val& v, const QString& mask, QChar decimalPoint)
{
    switch (v.kind) {
    case Val::Kind::Null:
        return QString();
    case Val::Kind::Text:
        return v.text;
    case Val::Kind::Number:
    case Val::Kind::Bool:
        break;
    }
    return formatMask(v.number, mask, decimalPoint);
}

// args holds the operands in source order: one for Neg, Str and Sum, two for binary operators,
// three for If. column stays -1 until bind() sets it on Field nodes.
struct Expression::Node {
    enum class Op { Number, Text, Field, Page, Neg, Add, Sub, Mul, Div, Eq, Ne, Lt, Gt, Le, Ge, If, Str, Sum };
    Op op = Op::Number;
    double number = 0;
    QString text; // literal or field name
    int column = -1;
    std::vector<std::unique_ptr<Node>> args;
    double total = 0; // SUM's running total
};

namespace {

using Node = Expression::Node;
using Op = Node::Op;

// pos is the offset where the token starts; error messages show it counted from 1.
struct Token {
    enum class Type { End, Number, Text, Ident, Symbol };
    Type type = Type::End;
    QString text;
    double number = 0;
    int pos = 0;
};

// Keeps exactly one token of lookahead in m_tok. Each parsing method starts on the first token of
// what it parses and leaves m_tok on the token after it.
class Parser {
public:
    explicit Parser(const QString& src) : m_src(src) { advance(); }

    // Demands the end of input after one comparison, so leftover text such as the second '=' in
    // a=b=c is reported instead of being ignored.
    std::unique_ptr<Node> parseAll()
    {
        auto n = comparison();
        if (m_tok.type != Token::Type::End)
            fail(QStringLiteral("лишний текст «%1»").arg(m_tok.text));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(QStringLiteral("Выражение «%1», позиция %2: %3").arg(m_src).arg(m_tok.pos + 1).arg(what));
    }

    void advance()
    {
        while (m_pos < m_src.size() && m_src[m_pos].isSpace())
            ++m_pos;
        m_tok = Token{};
        m_tok.pos = int(m_pos);
        if (m_pos >= m_src.size())
            return;
        const QChar c = m_src[m_pos];
        if (c.isDigit() || (c == QLatin1Char('.') && m_pos + 1 < m_src.size() && m_src[m_pos + 1].isDigit())) {
            const qsizetype start = m_pos;
            while (m_pos < m_src.size() && (m_src[m_pos].isDigit() || m_src[m_pos] == QLatin1Char('.')))
                ++m_pos;
            m_tok.type = Token::Type::Number;
            m_tok.text = m_src.mid(start, m_pos - start);
            bool ok = false;
            m_tok.number = m_tok.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("неверное число «%1»").arg(m_tok.text));
            return;
        }
        if (c == QLatin1Char('\'')) {
            QString t;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_src.size())
                    fail(QStringLiteral("текст без закрывающей кавычки"));
                if (m_src[m_pos] == QLatin1Char('\'')) {
                    // Two quotes inside a text stand for one.
                    if (m_pos + 1 < m_src.size() && m_src[m_pos + 1] == QLatin1Char('\'')) {
                        t += QLatin1Char('\'');
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                t += m_src[m_pos++];
            }
            m_tok.type = Token::Type::Text;
            m_tok.text = t;
            return;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = m_pos;
            while (m_pos < m_src.size() && (m_src[m_pos].isLetterOrNumber() || m_src[m_pos] == QLatin1Char('_')))
                ++m_pos;
            m_tok.type = Token::Type::Ident;
            m_tok.text = m_src.mid(start, m_pos - start);
            return;
        }
        // Two-character operators are tried first so that '<=' is not read as '<' followed by '='.
        static const QStringList twoChar{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
        const QString two = m_src.mid(m_pos, 2);
        m_tok.type = Token::Type::Symbol;
        if (twoChar.contains(two)) {
            m_tok.text = two;
            m_pos += 2;
            return;
        }
        if (QStringLiteral("+-*/=<>(),.").contains(c)) {
            m_tok.text = QString(c);
            ++m_pos;
            return;
        }
        fail(QStringLiteral("непонятный знак «%1»").arg(c));
    }

    bool isSymbol(const char* s) const { return m_tok.type == Token::Type::Symbol && m_tok.text == QLatin1String(s); }

    void expect(const char* s)
    {
        if (!isSymbol(s))
            fail(QStringLiteral("ожидается «%1»").arg(QLatin1String(s)));
        advance();
    }

    static std::unique_ptr<Node> make(Op op, std::unique_ptr<Node> a = {}, std::unique_ptr<Node> b = {})
    {
        auto n = std::make_unique<Node>();
        n->op = op;
        if (a)
            n->args.push_back(std::move(a));
        if (b)
            n->args.push_back(std::move(b));
        return n;
    }

    // Allows at most one comparison operator between two additive expressions, so comparisons do
    // not chain.
    std::unique_ptr<Node> comparison()
    {
        auto left = additive();
        static const std::pair<const char*, Op> ops[] = {{"=", Op::Eq},  {"<>", Op::Ne}, {"<", Op::Lt},
                                                         {">", Op::Gt},  {"<=", Op::Le}, {">=", Op::Ge}};
        for (const auto& [s, op] : ops) {
            if (isSymbol(s)) {
                advance();
                return make(op, std::move(left), additive());
            }
        }
        return left;
    }

    // Left-associative: a-b-c builds Sub(Sub(a,b),c); term() does the same for * and /.
    std::unique_ptr<Node> additive()
    {
        auto left = term();
        while (isSymbol("+") || isSymbol("-")) {
            const Op op = isSymbol("+") ? Op::Add : Op::Sub;
            advance();
            left = make(op, std::move(left), term());
        }
        return left;
    }

    std::unique_ptr<Node> term()
    {
        auto left = unary();
        while (isSymbol("*") || isSymbol("/")) {
            const Op op = isSymbol("*") ? Op::Mul : Op::Div;
            advance();
            left = make(op, std::move(left), unary());
        }
        return left;
    }

    // A unary minus nests, so --2 becomes Neg(Neg(2)); a unary plus is dropped.
    std::unique_ptr<Node> unary()
    {
        if (isSymbol("-")) {
            advance();
            return make(Op::Neg, unary());
        }
        if (isSymbol("+")) {
            advance();
            return unary();
        }
        return primary();
    }

    // Reads exactly count comma-separated arguments. Too few fails at the expected comma, and too
    // many fails at the check for the closing parenthesis.
    std::vector<std::unique_ptr<Node>> arguments(int count, const QString& name)
    {
        std::vector<std::unique_ptr<Node>> args;
        expect("(");
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                expect(",");
            args.push_back(comparison());
        }
        if (!isSymbol(")"))
            fail(QStringLiteral("%1 ждёт аргументов: %2").arg(name).arg(count));
        advance();
        return args;
    }

    // An identifier is a function only when '(' follows it. Function names and PAGENUMBER match in
    // any letter case, so IF without parentheses is read as a field named IF.
    std::unique_ptr<Node> primary()
    {
        if (m_tok.type == Token::Type::Number) {
            auto n = make(Op::Number);
            n->number = m_tok.number;
            advance();
            return n;
        }
        if (m_tok.type == Token::Type::Text) {
            auto n = make(Op::Text);
            n->text = m_tok.text;
            advance();
            return n;
        }
        if (isSymbol("(")) {
            advance();
            auto n = comparison();
            expect(")");
            return n;
        }
        if (m_tok.type != Token::Type::Ident)
            fail(m_tok.type == Token::Type::End ? QStringLiteral("выражение оборвано")
                                                : QStringLiteral("неожиданное «%1»").arg(m_tok.text));
        const QString name = m_tok.text;
        const QString upper = name.toUpper();
        advance();
        if (isSymbol("(")) {
            auto n = make(Op::Number);
            if (upper == QLatin1String("IF"))
                n->op = Op::If, n->args = arguments(3, name);
            else if (upper == QLatin1String("STR"))
                n->op = Op::Str, n->args = arguments(1, name);
            else if (upper == QLatin1String("SUM")) {
                n->op = Op::Sum;
                // Refusing a SUM inside a SUM's argument means the argument that accumulate()
                // evaluates never reads another running total.
                if (m_inSum)
                    fail(QStringLiteral("сумма внутри суммы"));
                m_inSum = true;
                n->args = arguments(1, name);
                m_inSum = false;
            } else
                fail(QStringLiteral("неизвестная функция %1").arg(name));
            return n;
        }
        if (upper == QLatin1String("PAGENUMBER"))
            return make(Op::Page);
        // Any other identifier is a field; for query.field only the part after the dot is kept as
        // the field name.
        auto n = make(Op::Field);
        n->text = name;
        // query.field: the query's name only says whose field it is.
        if (isSymbol(".")) {
            advance();
            if (m_tok.type != Token::Type::Ident)
                fail(QStringLiteral("после точки ожидается имя поля"));
            n->text = m_tok.text;
            advance();
        }
        return n;
    }

    // Held by reference, so the source must outlive the Parser; Expression parses its own m_text.
    const QString& m_src;
    qsizetype m_pos = 0;
    Token m_tok;
    bool m_inSum = false;
};

// Two texts compare as strings with QString::compare, which is case-sensitive. Every other pair
// compares through toNumber, so the text '10' equals the number 10 and nothing equals 0.
int compareVals(const Val& a, const Val& b)
{
    if (a.kind == Val::Kind::Text && b.kind == Val::Kind::Text)
        return QString::compare(a.text, b.text);
    const double x = a.toNumber();
    const double y = b.toNumber();
    return x < y ? -1 : (x > y ? 1 : 0);
}

QString asText(const Val& v)
{
    return formatValue(v, QString(), QLatin1Char('.'));
}

// Leaves, unary operators and IF return from the first switch; binary operators fall through and
// evaluate both operands, left first. IF evaluates only the branch it picks. A SUM node returns
// its stored total without evaluating its argument.
Val eval(const Node& n, const EvalContext& ctx)
{
    switch (n.op) {
    case Op::Number:
        return Val::num(n.number);
    case Op::Text:
        return Val::str(n.text);
    case Op::Field:
        return ctx.fieldValue(n.column, n.text);
    case Op::Page:
        return Val::num(ctx.pageNumber());
    case Op::Sum:
        return Val::num(n.total);
    case Op::Neg: {
        const Val a = eval(*n.args[0], ctx);
        return Val::num(-a.toNumber());
    }
    case Op::Str: {
        const Val a = eval(*n.args[0], ctx);
        return Val::str(a.kind == Val::Kind::Text ? a.text : asText(a));
    }
    case Op::If:
        return eval(*n.args[0], ctx).truthy() ? eval(*n.args[1], ctx) : eval(*n.args[2], ctx);
    default:
        break;
    }
    const Val a = eval(*n.args[0], ctx);
    const Val b = eval(*n.args[1], ctx);
    switch (n.op) {
    case Op::Add:
        // When either side is a text, + joins the printed forms with a point as decimal separator,
        // and nothing joins as an empty text; for example 'No '+5 gives 'No 5'.
        if (a.kind == Val::Kind::Text || b.kind == Val::Kind::Text)
            return Val::str(asText(a) + asText(b));
        return Val::num(a.toNumber() + b.toNumber());
    case Op::Sub:
        return Val::num(a.toNumber() - b.toNumber());
    case Op::Mul:
        return Val::num(a.toNumber() * b.toNumber());
    case Op::Div: {
        const double d = b.toNumber();
        // Division by zero, or a quotient that is not finite, gives nothing.
        if (d == 0.0)
            return Val::null();
        const double q = a.toNumber() / d;
        return std::isfinite(q) ? Val::num(q) : Val::null();
    }
    case Op::Eq:
        return Val::boolean(compareVals(a, b) == 0);
    case Op::Ne:
        return Val::boolean(compareVals(a, b) != 0);
    case Op::Lt:
        return Val::boolean(compareVals(a, b) < 0);
    case Op::Gt:
        return Val::boolean(compareVals(a, b) > 0);
    case Op::Le:
        return Val::boolean(compareVals(a, b) <= 0);
    case Op::Ge:
        return Val::boolean(compareVals(a, b) >= 0);
    default:
        break;
    }
    return Val::null();
}

// Visits each node before its arguments and recurses through the whole tree.
void walk(Node& n, const std::function<void(Node&)>& f)
{
    f(n);
    for (auto& a : n.args)
        walk(*a, f);
}

} // namespace

Expression::Expression(const QString& text) : m_text(text)
{
    Parser p(m_text);
    m_root = p.parseAll();
}

Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

// Stops with ReportError at the first field whose column is negative; fields visited before it
// stay bound.
void Expression::bind(const std::function<int(const QString&)>& columnOf)
{
    walk(*m_root, [&](Node& n) {
        if (n.op != Op::Field)
            return;
        n.column = columnOf(n.text);
        if (n.column < 0)
            throw ReportError(QStringLiteral("Выражение «%1»: нет поля %2").arg(m_text, n.text));
    });
}

Val Expression::evaluate(const EvalContext& ctx) const
{
    return eval(*m_root, ctx);
}

// Evaluates each SUM's argument for the current row and adds it to that SUM's total. A null value
// is skipped, and a text adds its numeric reading, which is 0 when it does not read as a number.
void Expression::accumulate(const EvalContext& ctx)
{
    walk(*m_root, [&](Node& n) {
        if (n.op != Op::Sum)
            return;
        const Val v = eval(*n.args[0], ctx);
        if (!v.isNull())
            n.total += v.toNumber();
    });
}

// Zeroes every SUM total so that the next accumulate() starts a new run, for example for the next
// group.
void Expression::resetSums()
{
    walk(*m_root, [](Node& n) {
        if (n.op == Op::Sum)
            n.total = 0;
    });
}

bool Expression::hasSums() const
{
    bool any = false;
    walk(*m_root, [&](Node& n) { any = any || n.op == Op::Sum; });
    return any;
}

} // namespace reports
