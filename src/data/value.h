#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {

// A 64-bit number (a key, a count) for an int column or member: the same
// number, or DbError (22003) when it does not fit, never a value cut to its
// low 32 bits.
int checkedInt(qlonglong v);

// One field of one row as the server sent it (text form), null-aware.
// A value read from a result points into that result's text and keeps the
// result alive, so reading a cell copies no bytes.
class Value {
public:
    enum class Kind { Null, Integer, Float, Numeric, Text, Date, Timestamp, Bool };

    Value() = default;
    Value(const QByteArray& text, Kind kind);
    // A field inside storage that `owner` keeps alive (a result's rows).
    Value(std::shared_ptr<const void> owner, const char* text, int length, Kind kind)
        : m_owner(std::move(owner)), m_text(text), m_length(length), m_kind(kind) {}

    bool isNull() const { return m_kind == Kind::Null; }
    Kind kind() const { return m_kind; }
    QString toString() const { return isNull() ? QString() : QString::fromUtf8(m_text, m_length); }
    // Numbers: NULL reads as 0; a text that is no number throws DbError
    // (the overloads with ok report it instead and give 0).
    int toInt() const;
    qlonglong toLongLong() const;
    double toDouble() const;
    qlonglong toLongLong(bool* ok) const;
    double toDouble(bool* ok) const;
    bool toBool() const;
    QDate toDate() const;
    QDateTime toDateTime() const;
    // A typed QVariant: integers as qlonglong, fractional as double, dates as
    // QDate/QDateTime, the rest as QString; invalid QVariant for NULL.
    QVariant toVariant() const;
    QByteArrayView text() const { return QByteArrayView(m_text, m_length); }
    QByteArray raw() const { return text().toByteArray(); }

private:
    std::shared_ptr<const void> m_owner;
    const char* m_text = nullptr;
    int m_length = 0;
    Kind m_kind = Kind::Null;
};

} // namespace db
