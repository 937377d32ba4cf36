/*
 * Client side of the change journal. setSessionRole stores on the connection the role name that
 * the database records. RebuildEntry brackets a month rebuild: its constructor counts the month's
 * lines and marks the transaction with the rebuild kind, and finish writes one entry with the
 * before and after counts, then clears the mark. read fetches filtered entries and turns their
 * JSON old and new values into text through valuesText. tables and workers fill filter lists, and
 * tableCaption and operationCaption translate names for display, falling back to the raw name.
 */
#include "domain/journal/change_journal.h"

#include "domain/statements/journal_sql.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace journal {

QString roleName(roles::Role role)
{
    // Every enumerator has a case and there is no default. None, or any value that falls through,
    // gives "unknown", and kRoleBatch never comes from here.
    switch (role) {
    case roles::Role::Full:
        return kRoleFull;
    case roles::Role::Analyst:
        return kRoleAnalyst;
    case roles::Role::Foreman:
        return kRoleForeman;
    case roles::Role::Storekeeper:
        return kRoleStorekeeper;
    case roles::Role::None:
        break;
    }
    return QStringLiteral("unknown");
}

// Sets the session setting "piecework.role" to the given text, for example a roleName result or
// kRoleBatch.
void setSessionRole(db::Connection& conn, const QString& role)
{
    // Kept by the connection: a reconnection sets it again.
    conn.setSessionSetting(QStringLiteral("piecework.role"), role);
}

// m_kind is "piecework" or "hourly". The month key pads the month to two digits, so month 3 gives
// "03." followed by the year.
RebuildEntry::RebuildEntry(db::Connection& conn, Kind kind, int month, int year)
    : m_conn(conn),
      m_kind(kind == Kind::Piecework ? QStringLiteral("piecework") : QStringLiteral("hourly")),
      m_monthKey(QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year))
{
    const db::Params p {{QStringLiteral("mnth"), month}, {QStringLiteral("yea"), year}};
    // The lines are counted first, so the constructor has to run before the rebuild's statements
    // change them.
    m_before = conn.exec(kind == Kind::Piecework ? sql::journal::kPieceworkLines : sql::journal::kHourlyLines, p)
                   .value(0, QStringLiteral("cnt"))
                   .toInt();
    // From here until finish(), the transaction carries the rebuild kind.
    conn.exec(sql::journal::kMarkRebuild, {{QStringLiteral("kind"), m_kind}});
}

void RebuildEntry::finish(int linesAfter)
{
    // Must run in the same transaction after the rebuild; linesAfter is whatever the caller
    // counted.
    m_conn.exec(sql::journal::kRecordRebuild, {{QStringLiteral("kind"), m_kind},
                                               {QStringLiteral("month_key"), m_monthKey},
                                               {QStringLiteral("before"), m_before},
                                               {QStringLiteral("after"), linesAfter}});
    // Later statements of the same transaction are journalled again.
    m_conn.exec(sql::journal::kMarkRebuild, {{QStringLiteral("kind"), QString()}});
}

std::vector<Entry> read(db::Connection& conn, const Filter& f)
{
    // Passes the day after f.to, so entries made at any time on f.to fall before that bound.
    const db::Result r = conn.exec(sql::journal::kEntries, {{QStringLiteral("date1"), f.from},
                                                            {QStringLiteral("date2"), f.to.addDays(1)},
                                                            {QStringLiteral("tbl"), f.table},
                                                            {QStringLiteral("worker"), f.workerId},
                                                            {QStringLiteral("lim"), f.limit}});
    std::vector<Entry> out;
    out.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i) {
        // Reads a column of row i by name.
        auto v = [&](const char* name) { return r.value(i, QString::fromLatin1(name)); };
        Entry e;
        e.id = v("id").toLongLong();
        e.at = v("at").toDateTime();
        e.table = v("tbl").toString();
        e.rowKey = v("row_key").toString();
        e.operation = v("op").toString();
        // A NULL worker_id becomes 0, the same value the filter uses to mean every worker.
        e.workerId = v("worker_id").isNull() ? 0 : v("worker_id").toInt();
        e.workerName = v("fio").toString();
        // The stored JSON is converted to display text when it is read.
        e.oldValues = valuesText(v("old_values").toString());
        e.newValues = valuesText(v("new_values").toString());
        e.dbUser = v("db_user").toString();
        e.clientHost = v("client_host").toString();
        e.role = v("app_role").toString();
        e.applicationName = v("app_name").toString();
        e.note = v("note").toString();
        out.push_back(std::move(e));
    }
    return out;
}

QStringList tables(db::Connection& conn)
{
    // Each row's first column is taken as a table name.
    const db::Result r = conn.exec(sql::journal::kTables);
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, 0).toString();
    return out;
}

std::vector<std::pair<int, QString>> workers(db::Connection& conn)
{
    const db::Result r = conn.exec(sql::journal::kWorkers);
    std::vector<std::pair<int, QString>> out;
    for (int i = 0; i < r.rowCount(); ++i)
        out.emplace_back(r.value(i, 0).toInt(), r.value(i, 1).toString().trimmed());
    return out;
}

QString tableCaption(const QString& table)
{
    // The map is built once; a table not in it is shown under its own name.
    static const QHash<QString, QString> names = {
        {QStringLiteral("accounts_dep.smena"), QStringLiteral("Позиции")},
        {QStringLiteral("accounts_dep.fatigue"), QStringLiteral("Записи работ")},
        {QStringLiteral("accounts_dep.h_tabel"), QStringLiteral("Табель")},
        {QStringLiteral("accounts_dep.oper"), QStringLiteral("Расценки")},
        {QStringLiteral("accounts_dep.norm"), QStringLiteral("Нормативы")},
        {QStringLiteral("accounts_dep.person"), QStringLiteral("Рабочие")},
        {QStringLiteral("accounts_dep.vid_oper"), QStringLiteral("Операции")},
        {QStringLiteral("cmn_gds_and_srv.gds_and_srv"), QStringLiteral("Изделия")},
        {QStringLiteral("cmn_classifier.item"), QStringLiteral("Ном. группы")},
        {QStringLiteral("accounts_dep.closed_month"), QStringLiteral("Закрытые месяцы")},
    };
    return names.value(table, table);
}

QString operationCaption(const QString& op)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("INSERT"), QStringLiteral("Добавлено")},
        {QStringLiteral("UPDATE"), QStringLiteral("Изменено")},
        {QStringLiteral("DELETE"), QStringLiteral("Удалено")},
        {QStringLiteral("REBUILD"), QStringLiteral("Перестроение")},
        {QStringLiteral("CLOSE"), QStringLiteral("Месяц закрыт")},
        {QStringLiteral("REOPEN"), QStringLiteral("Месяц открыт")},
    };
    // An unknown operation is shown as it is.
    return names.value(op, op);
}

QString valuesText(const QString& json)
{
    // Empty text gives an empty result without parsing.
    if (json.isEmpty())
        return {};
    // Text that is not a valid JSON object parses to an empty object, so the result is an empty
    // string.
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    QStringList parts;
    // QJsonObject keeps its keys sorted, which gives the key order the header describes.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonValue v = it.value();
        QString text;
        // JSON null is shown as a dash.
        if (v.isNull())
            text = QStringLiteral("—");
        else if (v.isString())
            text = v.toString();
        else if (v.isDouble())
            text = v.toVariant().toString();
        else if (v.isBool())
            text = v.toBool() ? QStringLiteral("да") : QStringLiteral("нет");
        else
            text = QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
        parts << it.key() + QStringLiteral(": ") + text;
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace journal
