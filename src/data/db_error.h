#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database or the driver: the server's message and
// SQLSTATE. The data layer never shows it; the application's error display does.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& sqlState = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_sqlState(sqlState)
    {
    }
    const QString& message() const { return m_message; }
    const QString& sqlState() const { return m_sqlState; }

private:
    QString m_message;
    QString m_sqlState;
};

} // namespace db
