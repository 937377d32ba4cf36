#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// One field of one row as the server sent it (text form), null-aware.
class Value {
public:
    enum class Kind { Null, Integer, Float, Numeric, Text, Date, Timestamp, Bool };

    Value() = default;
    Value(const QByteArray& text, Kind kind) : m_text(text), m_kind(kind) {}

    bool isNull() const { return m_kind == Kind::Null; }
    Kind kind() const { return m_kind; }
    QString toString() const { return isNull() ? QString() : QString::fromUtf8(m_text); }
    int toInt() const;
    qlonglong toLongLong() const;
    double toDouble() const;
    bool toBool() const;
    QDate toDate() const;
    QDateTime toDateTime() const;
    // A typed QVariant: integers as qlonglong, fractional as double, dates as
    // QDate/QDateTime, the rest as QString; invalid QVariant for NULL.
    QVariant toVariant() const;
    const QByteArray& raw() const { return m_text; }

private:
    QByteArray m_text;
    Kind m_kind = Kind::Null;
};

} // namespace db
