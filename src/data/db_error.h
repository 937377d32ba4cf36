#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database or the driver: the server's message and
// SQLSTATE, and where the server names them the constraint and the detail
// line. The data layer never shows it; the application's error display does
// (see error_text.h for the words it uses).
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& sqlState = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_sqlState(sqlState)
    {
    }
    const QString& message() const { return m_message; }
    const QString& sqlState() const { return m_sqlState; }
    // The constraint a refusal names (unique index, foreign key), when any.
    const QString& constraint() const { return m_constraint; }
    // The server's detail line ("Key (id)=(5) is still referenced …").
    const QString& detail() const { return m_detail; }
    // The statement that failed, as sent.
    const QString& statement() const { return m_statement; }

    // The usual refusals, so that a window can turn one into its own message.
    bool isUniqueViolation() const { return m_sqlState == QLatin1String("23505"); }
    bool isForeignKeyViolation() const { return m_sqlState == QLatin1String("23503"); }
    // A lock wait or a statement ran out of time (lock_timeout, statement_timeout).
    bool isTimeout() const
    {
        return m_sqlState == QLatin1String("55P03") || m_sqlState == QLatin1String("57014");
    }

    void setDiagnostics(const QString& constraint, const QString& detail, const QString& statement)
    {
        m_constraint = constraint;
        m_detail = detail;
        m_statement = statement;
    }

private:
    QString m_message;
    QString m_sqlState;
    QString m_constraint;
    QString m_detail;
    QString m_statement;
};

// An update or delete keyed by an id changed no row: another client deleted
// the record after this one read it. Thrown by Command::executeKeyed; a window
// that keeps its dialog open catches it, shows message() and reloads its list.
class RowGone : public DbError {
public:
    static QString defaultText()
    {
        return QStringLiteral("Запись не найдена: её удалил другой пользователь. Список будет обновлён.");
    }
    explicit RowGone(const QString& message = defaultText()) : DbError(message, QStringLiteral("02000")) {}
};

} // namespace db
