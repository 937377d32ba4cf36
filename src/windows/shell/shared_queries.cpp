/*
 * Sets up the four shift queries on the shared connection and gives the checks that many windows
 * run against the database. The constructor gives each shift query its statement and null
 * parameters, and smena maps a shift number to one of the four queries. CheckExists runs a count
 * through the shared Control query and reports a hit in an error box. ApplyDelim uses the
 * separator that CheckBuildStamp reads from the version row. CheckSchemaVersion and
 * CheckBuildStamp can both end the program when this build does not match the database.
 */
#include "windows/shell/shared_queries.h"

#include "core/build_stamp.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "domain/schema/migrations.h"
#include "domain/statements/startup_sql.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/login_window.h"

SharedQueries::SharedQueries(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("TDataModule6"));
    Smena1.setSql(sql::startup::smenaStatement(1));
    Smena2.setSql(sql::startup::smenaStatement(2));
    Smena3.setSql(sql::startup::smenaStatement(3));
    Smena4.setSql(sql::startup::smenaStatement(4));
    // Until a login sets the hidden acceptance mark and the main window its
    // day, the shift lists show nothing (null matches no row).
    for (db::Query* q : {&Smena1, &Smena2, &Smena3, &Smena4}) {
        q->setParam(QStringLiteral("ok"), QVariant());
        q->setParam(QStringLiteral("data"), QVariant());
    }
    Smena1.setObjectName(QStringLiteral("Smena1"));
    Smena2.setObjectName(QStringLiteral("Smena2"));
    Smena3.setObjectName(QStringLiteral("Smena3"));
    Smena4.setObjectName(QStringLiteral("Smena4"));
}

db::Query& SharedQueries::smena(int shiftNo)
{
    switch (shiftNo) {
    case 2: return Smena2;
    case 3: return Smena3;
    case 4: return Smena4;
    // Shift 1 and any number outside 2..4 land here, so 0 or 5 both give Smena1.
    default: return Smena1;
    }
}

bool SharedQueries::CheckExists(const QString& statement, const QString& message, const db::Params& params)
{
    // Control is shared by every caller, so any result left open by an earlier statement is closed
    // before the new SQL and params go in.
    Control.close();
    Control.setSql(statement);
    for (auto it = params.begin(); it != params.end(); ++it)
        Control.setParam(it.key(), it.value());
    bool found = false;
    try {
        Control.open();
        found = Control.field(QStringLiteral("cnt")).toLongLong() > 0;
    } catch (...) {
        Control.close();
        throw;
    }
    // The query is closed before the error box shows, so the box never waits on an open result.
    Control.close();
    if (found)
        msg::error(message);
    return found;
}

QString SharedQueries::ApplyDelim(const QString& number)
{
    return numtext::applyDelim(number, m_delim);
}

bool SharedQueries::CheckSchemaVersion()
{
    // The version is read on the first call only, and later calls compare against that same cached
    // value.
    if (!m_schemaVersion)
        m_schemaVersion = schema::databaseVersion(ADO_DB);
    const int needed = schema::requiredVersion();
    if (*m_schemaVersion < needed) {
        const AppContext& a = app();
        // With a second argument given, the upgrade text names arg1 and arg2 as database and
        // server; with none, it names the connection's defaults.
        const bool useArgs = !a.arg2.isEmpty();
        msg::error(schema::upgradeNeededText(needed, *m_schemaVersion,
                                             useArgs ? a.arg1 : db::Connection::kDefaultDatabase,
                                             useArgs ? a.arg2 : db::Connection::kDefaultServer));
        platform::terminateApplication();
        return false;
    }
    // A database newer than this build needs means the program is older than the data, and it is
    // refused as an old build.
    if (*m_schemaVersion > needed) {
        refuseOlderProgram();
        return false;
    }
    return true;
}

void SharedQueries::refuseOlderProgram()
{
    // The login window's timer is started only when a login window exists, before the blocking
    // message.
    if (app().loginWindow)
        app().loginWindow->Timer1.start();
    msg::error(QStringLiteral("Версия программы не соответсвует БД! Запустите программу через 5 мин."));
    platform::terminateApplication();
}

void SharedQueries::CheckBuildStamp()
{
    const BuildStamp mine = currentBuildStamp();
    db::Result ver = ADO_DB.exec(sql::startup::kVerRead);
    // The separator is taken from the version row on every check, so ApplyDelim follows whatever
    // the database holds.
    m_delim = ver.value(0, QStringLiteral("delim")).toString();
    BuildStamp stored{ver.value(0, QStringLiteral("d")).toInt(), ver.value(0, QStringLiteral("t")).toInt()};
    // When the stored stamp is older than this build, this build's stamp is written: an insert
    // when there is no row, an update otherwise. The row is then reread, so stored reflects what
    // the write left. Example: stored (100, 5) and mine (100, 6) are updated to (100, 6), and the
    // check below passes.
    if (stampOlder(stored, mine)) {
        const db::Params p{{QStringLiteral("d"), mine.date}, {QStringLiteral("t"), mine.time}};
        if (ver.isEmpty())
            ADO_DB.exec(sql::startup::kVerInsert, p);
        else
            ADO_DB.exec(sql::startup::kVerUpdate, p);
        ver = ADO_DB.exec(sql::startup::kVerRead);
        stored = {ver.value(0, QStringLiteral("d")).toInt(), ver.value(0, QStringLiteral("t")).toInt()};
    }
    // Equal stamps pass; only a stored stamp newer than this build refuses the program.
    if (stampOlder(mine, stored))
        refuseOlderProgram();
}
