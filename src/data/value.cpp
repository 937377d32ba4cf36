/*
 * Converts a server cell's text into Qt values. The checked conversions build on the ok-flag ones
 * and throw a DbError when the text is not a number or an integer does not fit an int. A NULL
 * gives zero, false or an invalid date rather than failing. toVariant picks the conversion by the
 * column's kind.
 */
#include "data/value.h"

#include "data/db_error.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace db {

Value::Value(const QByteArray& text, Kind kind) : m_kind(kind)
{
    // The bytes are copied into a buffer the Value co-owns, so m_text stays valid after the
    // caller's array is gone.
    auto own = std::make_shared<const QByteArray>(text);
    m_text = own->constData();
    m_length = int(own->size());
    m_owner = std::move(own);
}

qlonglong Value::toLongLong(bool* ok) const
{
    *ok = true;
    if (isNull())
        return 0;
    qlonglong v = text().toLongLong(ok);
    // A text such as "12.6" fails the integer parse, is read as a double and rounded, giving 13.
    // Magnitudes at or beyond 9.2e18 are refused because they would not fit a qlonglong.
    if (!*ok) {
        // a numeric or float8 value read as a whole number
        const double d = text().toDouble(ok);
        v = *ok && std::fabs(d) < 9.2e18 ? qRound64(d) : 0;
        *ok = *ok && std::fabs(d) < 9.2e18;
    }
    return v;
}

double Value::toDouble(bool* ok) const
{
    *ok = true;
    if (isNull())
        return 0.0;
    const double d = text().toDouble(ok);
    return *ok ? d : 0.0;
}

namespace {
[[noreturn]] void notANumber(const Value& v)
{
    throw DbError(QStringLiteral("Значение «%1» не является числом").arg(v.toString()), QStringLiteral("22018"));
}
} // namespace

qlonglong Value::toLongLong() const
{
    bool ok = false;
    const qlonglong v = toLongLong(&ok);
    if (!ok)
        notANumber(*this);
    return v;
}

int checkedInt(qlonglong v)
{
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw DbError(QStringLiteral("Число %1 не помещается в целое").arg(v), QStringLiteral("22003"));
    return int(v);
}

int Value::toInt() const
{
    return checkedInt(toLongLong());
}

double Value::toDouble() const
{
    bool ok = false;
    const double v = toDouble(&ok);
    if (!ok)
        notANumber(*this);
    return v;
}

bool Value::toBool() const
{
    if (isNull())
        return false;
    const QByteArrayView t = text();
    // Only these three spellings are true; "f", "false" and any other text give false.
    return t == "t" || t == "true" || t == "1";
}

QDate Value::toDate() const
{
    if (isNull())
        return {};
    // the server's ISO form, read without building a string
    const QByteArrayView t = text();
    auto digits = [&t](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            n = n * 10 + (t[i] - '0');
        }
        return n;
    };
    // The fast path takes "yyyy-mm-dd" alone or followed by a space, as in a timestamp's date
    // part. A month or day out of range yields an invalid QDate.
    if (t.size() >= 10 && t[4] == '-' && t[7] == '-' && (t.size() == 10 || t[10] == ' ')) {
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
    }
    return QDate::fromString(QString::fromLatin1(t.first(qMin<qsizetype>(10, t.size()))), Qt::ISODate);
}

QDateTime Value::toDateTime() const
{
    if (isNull())
        return {};
    QString s = QString::fromLatin1(text());
    if (s.size() == 10)
        return QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
    // drop a time zone suffix and fractions beyond milliseconds
    const qsizetype plus = s.indexOf(QRegularExpression(QStringLiteral("[+-]\\d\\d(:?\\d\\d)?$")));
    // For "yyyy-mm-dd hh:mm:ss.ffffff+hh", the offset is cut off, since its index lies past 10 and
    // a date's own dashes are never taken. The space then becomes T, and the fraction is cut to
    // three digits, giving "yyyy-mm-ddThh:mm:ss.fff".
    if (plus > 10)
        s.truncate(plus);
    s.replace(QLatin1Char(' '), QLatin1Char('T'));
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot > 0 && s.size() > dot + 4)
        s.truncate(dot + 4);
    return QDateTime::fromString(s, Qt::ISODateWithMs);
}

QVariant Value::toVariant() const
{
    switch (m_kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return toLongLong();
    case Kind::Float:
    case Kind::Numeric:
        return toDouble();
    case Kind::Bool:
        return toBool();
    case Kind::Date:
        return toDate();
    case Kind::Timestamp:
        return toDateTime();
    case Kind::Text:
        break;
    }
    return toString();
}

} // namespace db
