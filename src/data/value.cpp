#include "data/value.h"

#include <QRegularExpression>

namespace db {

qlonglong Value::toLongLong() const
{
    if (isNull())
        return 0;
    bool ok = false;
    qlonglong v = m_text.toLongLong(&ok);
    if (!ok)
        v = qRound64(m_text.toDouble());
    return v;
}

int Value::toInt() const
{
    return int(toLongLong());
}

double Value::toDouble() const
{
    return isNull() ? 0.0 : m_text.toDouble();
}

bool Value::toBool() const
{
    if (isNull())
        return false;
    return m_text == "t" || m_text == "true" || m_text == "1";
}

QDate Value::toDate() const
{
    if (isNull())
        return {};
    return QDate::fromString(QString::fromLatin1(m_text.left(10)), Qt::ISODate);
}

QDateTime Value::toDateTime() const
{
    if (isNull())
        return {};
    QString s = QString::fromLatin1(m_text);
    if (s.size() == 10)
        return QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
    // drop a time zone suffix and fractions beyond milliseconds
    int plus = s.indexOf(QRegularExpression(QStringLiteral("[+-]\\d\\d(:?\\d\\d)?$")));
    if (plus > 10)
        s.truncate(plus);
    s.replace(QLatin1Char(' '), QLatin1Char('T'));
    int dot = s.indexOf(QLatin1Char('.'));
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
