/*
 * Checks a month's stored timesheet against what the rebuilds would produce, without keeping any
 * change. reconcileMonth reads the stored lines, runs both rebuilds inside a transaction, reads
 * the result and rolls back, then compares the two snapshots cell by cell over the month's days.
 * Lines are keyed by worker, shift, kind, night flag and group, so a line present on only one side
 * still shows up. Worker names are fetched in one query, and only for workers that have
 * differences.
 */
#include "batch/reconciliation.h"
#include "core/month_days.h"
#include "core/reserved_ids.h"

#include "data/transaction.h"
#include "domain/statements/reconciliation_sql.h"
#include "domain/timesheets/month_rebuild.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <map>
#include <tuple>

namespace batch {
namespace {

// A line of the timesheet table: worker, shift (0 for hour-paid lines), kind
// of work, night flag and nomenclature group.
using LineKey = std::tuple<int, int, int, int, QString>;
using Days = std::array<QVariant, 32>; // 1..31

// The lines of a month, the days of lines that share a key added up.
std::map<LineKey, Days> readMonth(db::Connection& conn, int month, int year)
{
    const db::Result r = conn.exec(sql::reconciliation::kMonthLines,
                                   {{QStringLiteral("mnth"), month}, {QStringLiteral("yea"), year}});
    std::map<LineKey, Days> lines;
    for (int row = 0; row < r.rowCount(); ++row) {
        const LineKey key {r.value(row, QStringLiteral("w_id")).toInt(), r.value(row, QStringLiteral("smena")).toInt(),
                           r.value(row, QStringLiteral("i_type")).toInt(),
                           r.value(row, QStringLiteral("i_night")).toInt(),
                           r.value(row, QStringLiteral("id_nom")).toString()};
        Days& d = lines[key];
        for (int day = 1; day <= 31; ++day) {
            const db::Value v = r.value(row, QStringLiteral("d%1").arg(day));
            // A null cell stays an empty QVariant, so the report can show a missing cell apart
            // from 0.
            d[day] = v.isNull() ? QVariant() : QVariant(v.toLongLong());
        }
    }
    return lines;
}

QString lineKindText(const LineKey& key)
{
    const int shift = std::get<1>(key);
    // Shift 4 gets its own label rather than "смена 4".
    if (shift == 4)
        return QStringLiteral("переработка");
    if (shift > 0)
        return QStringLiteral("смена %1").arg(shift);
    const int type = std::get<2>(key);
    // Hour-paid lines (shift 0) are named by their kind, with night and group added when set:
    // kMaintenance, night 1 and group "12" give "хоз. работы, ночь, ном. гр. 12".
    QString text = type == reserved::kMaintenance        ? QStringLiteral("хоз. работы")
                   : type == reserved::kAveragePiecework ? QStringLiteral("ср. сдельная")
                                  : QStringLiteral("вид работы %1").arg(type);
    if (std::get<3>(key) == 1)
        text += QStringLiteral(", ночь");
    if (!std::get<4>(key).isEmpty())
        text += QStringLiteral(", ном. гр. ") + std::get<4>(key);
    return text;
}

qlonglong hours(const QVariant& v)
{
    // Null counts as 0 hours.
    return v.isNull() ? 0 : v.toLongLong();
}

} // namespace

std::vector<CellDifference> reconcileMonth(db::Connection& conn, int month, int year)
{
    std::map<LineKey, Days> stored;
    std::map<LineKey, Days> expected;
    {
        db::Transaction tx(conn);
        // Both rebuild locks first: a position or work record being saved
        // holds its share of them until it commits, so the stored lines read
        // below already include it, as the rebuilds will.
        timesheets::lockMonthRebuilds(conn, month, year);
        // Lifts closing for this month so that rebuilding a closed month does not fail; the
        // rollback below undoes it together with the rebuild.
        conn.exec(sql::reconciliation::kLiftClosingForCheck,
                  {{QStringLiteral("mnth"), month}, {QStringLiteral("yea"), year}});
        stored = readMonth(conn, month, year);
        timesheets::rebuildPieceworkMonth(conn, month, year);
        timesheets::rebuildHourlyMonth(conn, month, year);
        expected = readMonth(conn, month, year);
        // The rollback keeps the check read-only: both the rebuilt lines and the lifted closing
        // are discarded.
        tx.rollback();
    }

    // A key present on only one side keeps a null pointer for the other side and is compared as an
    // empty line.
    std::map<LineKey, std::pair<const Days*, const Days*>> all;
    for (const auto& [key, days] : stored)
        all[key].first = &days;
    for (const auto& [key, days] : expected)
        all[key].second = &days;

    // Days beyond the month's length are not compared: February 2026 checks days 1 to 28.
    const int monthDays = monthdays::daysInMonth(month, year);
    std::vector<CellDifference> out;
    std::map<int, QString> names;
    for (const auto& [key, pair] : all) {
        for (int day = 1; day <= monthDays; ++day) {
            const QVariant s = pair.first ? (*pair.first)[day] : QVariant();
            const QVariant e = pair.second ? (*pair.second)[day] : QVariant();
            // Empty and 0 compare equal, so stored null against expected 0 is not a difference,
            // while null against 8 is.
            if (hours(s) == hours(e))
                continue;
            CellDifference d;
            d.workerId = std::get<0>(key);
            d.lineKind = lineKindText(key);
            d.day = day;
            d.stored = s;
            d.expected = e;
            out.push_back(d);
            // Adds an empty name entry so that each differing worker id is queried only once.
            names[d.workerId];
        }
    }
    if (!out.empty()) {
        QStringList ids;
        for (const auto& n : names)
            ids << QString::number(n.first);
        // The ids are sent as one array literal, for example "{3,17}"; an id that the query does
        // not return keeps an empty name.
        const db::Result r = conn.exec(sql::reconciliation::kWorkerNames,
            {{QStringLiteral("ids"), QStringLiteral("{") + ids.join(QLatin1Char(',')) + QStringLiteral("}")}});
        for (int row = 0; row < r.rowCount(); ++row) {
            const int id = r.value(row, QStringLiteral("id")).toInt();
            if (names.count(id))
                names[id] = r.value(row, QStringLiteral("fio")).toString();
        }
        for (auto& d : out)
            d.workerName = names[d.workerId];
    }
    return out;
}

} // namespace batch
