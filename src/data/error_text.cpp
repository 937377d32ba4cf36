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

QString sentence(const QString& state, const QString& statement)
{
    if (state == QLatin1String("23503")) {
        if (leadingKeyword(statement) == QLatin1String("delete"))
            return QStringLiteral("Запись нельзя удалить: на неё ссылаются другие данные.");
        return QStringLiteral("Запись не сохранена: она ссылается на данные, которых уже нет "
                              "(возможно, их удалил другой пользователь).");
    }
    if (state == QLatin1String("23505"))
        return QStringLiteral("Запись не сохранена: такая запись уже существует.");
    if (state == QLatin1String("55P03"))
        return QStringLiteral("Запись сейчас изменяет другой пользователь, и сервер не дождался её "
                              "освобождения. Действие отменено, повторите его позже.");
    if (state == QLatin1String("57014"))
        return QStringLiteral("Сервер не выполнил запрос за отведённое время. Действие отменено, "
                              "повторите его позже.");
    if (state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return QStringLiteral("Действие совпало с изменениями другого пользователя и отменено сервером. "
                              "Повторите его.");
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01")
        || state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return QStringLiteral("Связь с сервером базы данных потеряна. Перезапустите программу.");
    return {};
}

} // namespace

ErrorText describeError(const QString& sqlState, const QString& serverMessage, const QString& serverDetail,
                        const QString& statement)
{
    const QString text = sentence(sqlState, statement);
    if (text.isEmpty())
        return {serverMessage, {}};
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
