#include "data/error_text.h"

#include "data/statement_wait.h"

#include <QRegularExpression>

namespace db {
namespace {

// The first keyword of a statement, lower case, past blanks and comments.
QString leadingKeyword(const QString& statement)
{
    static const QRegularExpression lead(QStringLiteral(R"(^(?:\s+|--[^\n]*\n?|/\*.*?\*/)*([A-Za-z]+))"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = lead.match(statement);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

const QString kCancelled = QStringLiteral("Действие отменено, ничего не записано.");

// The server's primary message alone: without its severity word ("ERROR:",
// "ОШИБКА:"), a verbose SQLSTATE, or the context lines after it.
QString primaryLine(const QString& serverMessage)
{
    QString line = serverMessage.section(QLatin1Char('\n'), 0, 0).trimmed();
    static const QRegularExpression severity(QStringLiteral(R"(^[^\s:]+:\s+(?:[0-9A-Z]{5}:\s+)?)"));
    line.remove(severity);
    return line;
}

QString sentence(const QString& state, const QString& statement, const QString& serverMessage)
{
    // The refusals of this client's own database rules (a closed month, …)
    // are written in Russian by the rule itself.
    if (state.startsWith(QLatin1String("PW")))
        return primaryLine(serverMessage);
    if (state == QLatin1String("23503")) {
        if (leadingKeyword(statement) == QLatin1String("delete"))
            return QStringLiteral("Запись нельзя удалить: на неё ссылаются другие данные. ") + kCancelled;
        return QStringLiteral("Запись не сохранена: она ссылается на данные, которых уже нет "
                              "(возможно, их удалил другой пользователь). ")
               + kCancelled;
    }
    if (state == QLatin1String("23505"))
        return QStringLiteral("Запись не сохранена: такая запись уже существует. ") + kCancelled;
    if (state == QLatin1String("55P03"))
        return QStringLiteral("Запись сейчас изменяет другой пользователь, и сервер не дождался её "
                              "освобождения. Действие отменено, ничего не записано; повторите его позже.");
    if (state == QLatin1String("57014"))
        return QStringLiteral("Сервер не выполнил запрос за отведённое время. Действие отменено, ничего не "
                              "записано; повторите его позже.");
    if (state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return QStringLiteral("Действие совпало с изменениями другого пользователя. Действие отменено, "
                              "ничего не записано; повторите его.");
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01")
        || state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return QStringLiteral("Связь с сервером базы данных потеряна. Действие отменено, ничего не записано. "
                              "Повторите его: программа подключится к серверу заново.");
    return {};
}

} // namespace

ErrorText describeError(const QString& sqlState, const QString& serverMessage, const QString& serverDetail,
                        const QString& statement)
{
    QString text = sentence(sqlState, statement, serverMessage);
    // The program's own refusals (a row another client deleted, a month
    // another client is rebuilding) are already written for the user.
    if (text.isEmpty() && (sqlState == QLatin1String("02000") || (sqlState.isEmpty() && statement.isEmpty())))
        return {serverMessage, {}};
    // A refusal raised by the database's own rules speaks Russian already.
    if (text.isEmpty() && sqlState == QLatin1String("P0001"))
    {
        const QString line = primaryLine(serverMessage);
        text = line + (line.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ")) + kCancelled;
    }
    // Anything else: what happened to the action, the server's words below.
    if (text.isEmpty())
        text = QStringLiteral("Сервер базы данных отказался выполнить действие. ") + kCancelled;
    QString details = serverMessage;
    if (!serverDetail.isEmpty() && !details.contains(serverDetail))
        details += QLatin1Char('\n') + serverDetail;
    return {text, details};
}

ErrorText describeError(const DbError& e)
{
    // Failures of the client's own waiting, which the SQLSTATE alone does not tell apart.
    if (dynamic_cast<const Cancelled*>(&e))
        return {Cancelled::defaultText(), {}};
    if (dynamic_cast<const NoResponse*>(&e))
        return {QStringLiteral("Сервер не отвечает. Действие прервано, соединение с сервером закрыто."), e.message()};
    return describeError(e.sqlState(), e.message(), e.detail(), e.statement());
}

} // namespace db
