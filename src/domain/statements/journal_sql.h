#pragma once
#include "domain/statements/named.h"

// Statements of the change journal and of closed months (their tables,
// triggers and functions are database migrations 007, 008 and 009).
namespace sql::journal {

// Marks the current transaction as a month rebuild: its timesheet lines are
// not journalled one by one.  Parameter: kind.
inline const QString kMarkRebuild = QStringLiteral("select set_config('piecework.rebuild', :kind, true) as kind");

// Timesheet lines of a month, piecework (smena > 0) or hour-paid (smena = 0).
// Parameters: mnth, yea.
inline const QString kPieceworkLines = QStringLiteral(
    "select count(*)::integer as cnt from accounts_dep.h_tabel where month=:mnth and year=:yea and smena>0");
inline const QString kHourlyLines = QStringLiteral(
    "select count(*)::integer as cnt from accounts_dep.h_tabel where month=:mnth and year=:yea and smena=0");

// One journal entry for a whole rebuild.  Parameters: kind, month_key
// ("MM.YYYY"), before, after.
inline const QString kRecordRebuild = QStringLiteral(
    "select journal.record_event('accounts_dep.h_tabel', :month_key, 'REBUILD', "
    "jsonb_build_object('kind', :kind::text, 'lines', :before::integer), "
    "jsonb_build_object('kind', :kind::text, 'lines', :after::integer), null) as id");

// Closed months.  Parameters: yea, mnth (and reason).
inline const QString kIsClosed = QStringLiteral(
    "select accounts_dep.month_is_closed(:yea::integer, :mnth::integer) as closed");
inline const QString kClose = QStringLiteral("select accounts_dep.close_month(:yea::integer, :mnth::integer) as done");
inline const QString kReopen = QStringLiteral(
    "select accounts_dep.reopen_month(:yea::integer, :mnth::integer, :reason::text) as done");
inline const QString kClosedMonths = QStringLiteral(
    "select year, month, closed_at, closed_by from accounts_dep.closed_month order by year desc, month desc");

// The journal, newest first, at most :lim entries.  Parameters: date1
// (included), date2 (excluded), tbl ('' for every table), worker (0 for
// every worker), lim.  The worker's name comes from the workers' table when
// the entry names one.
inline const QString kEntries = QStringLiteral(
    "select c.id, c.at, c.tbl, c.row_key, c.op, c.worker_id, p.fio, c.old_values::text as old_values, "
    "c.new_values::text as new_values, c.db_user, c.client_host, c.app_role, c.app_name, c.note "
    "from journal.change c left join accounts_dep.person p on p.id = c.worker_id "
    "where c.at >= :date1::date and c.at < :date2::date "
    "and (:tbl::text = '' or c.tbl = :tbl::text) "
    "and (:worker::integer = 0 or c.worker_id = :worker::integer) "
    "order by c.at desc, c.id desc limit :lim::integer");

// Workers for the journal's filter.
inline const QString kWorkers = QStringLiteral(
    "select id, fio from accounts_dep.person order by fio collate \"ru-RU-x-icu\", id");

// The tables the journal covers, as the triggers name them.
inline const QString kTables = QStringLiteral(
    "select distinct event_object_schema || '.' || event_object_table as tbl "
    "from information_schema.triggers where trigger_name = 'journal_change' order by 1");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kMarkRebuild", kMarkRebuild},   {"kPieceworkLines", kPieceworkLines},
        {"kHourlyLines", kHourlyLines},   {"kRecordRebuild", kRecordRebuild}, {"kIsClosed", kIsClosed},
        {"kClose", kClose},               {"kReopen", kReopen},             {"kClosedMonths", kClosedMonths},
        {"kEntries", kEntries},           {"kTables", kTables},             {"kWorkers", kWorkers},
    };
    return l;
}

} // namespace sql::journal
