// Enterprise persons whose code is not a number ("A-17"), as another program
// may write them into the shared database: every statement that joins worker
// ids to the code runs and lists for everybody else what a plain cast lists.
#include "data/query.h"
#include "domain/statements/groups_sql.h"
#include "domain/statements/kinds_sql.h"
#include "domain/statements/prices_sql.h"
#include "domain/statements/products_sql.h"
#include "domain/statements/report_sql.h"
#include "domain/statements/startup_sql.h"
#include "domain/statements/timesheet_sql.h"
#include "domain/statements/workers_sql.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <QDate>

namespace {

sql::NamedList everyStatement()
{
    sql::NamedList all;
    for (const sql::NamedList* l : {&sql::startup::all(), &sql::reports::all(), &sql::timesheets::all(),
                                    &sql::workers::all(), &sql::products::all(), &sql::kinds::all(),
                                    &sql::groups::all(), &sql::prices::all()})
        all.insert(all.end(), l->begin(), l->end());
    return all;
}

const QString guarded = QString::fromLatin1(PW_SQL_PERSON_CODE_NUMBER);

// Every row of a statement as one text, sorted: the two forms of a statement
// may list rows of equal sort keys in either order.
QStringList rowsOf(testing::TestDb& db, const QString& sql, const QDate& lastDay)
{
    const QDate monthStart(lastDay.year(), lastDay.month(), 1);
    const QDate previous = monthStart.addMonths(-1);
    db::Query q(&db.conn());
    q.setSql(sql);
    for (const QString& name : q.paramNames()) {
        QVariant v;
        if (name == "data")
            v = lastDay;
        else if (name == "ok")
            v = "ta";
        else if (name == "mnth")
            v = previous.month();
        else if (name == "yea")
            v = previous.year();
        else if (name == "date1")
            v = previous;
        else if (name == "date2")
            v = monthStart;
        else if (name.startsWith("data"))
            v = name.mid(4).toInt() % 2 ? previous : lastDay.addDays(1);
        q.setParam(name, v);
    }
    q.open();
    QStringList rows;
    for (int r = 0; r < q.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < q.fieldNames().size(); ++c)
            cells << q.value(r, c).toString();
        rows << cells.join('|');
    }
    rows.sort();
    return rows;
}

} // namespace

class PersonCodeTest : public QObject {
    Q_OBJECT
private slots:
    // No statement casts the code bare: one such cast fails for everybody
    // once a single person's code is not a number.
    void noStatementCastsTheCodeBare()
    {
        int joins = 0;
        for (const sql::Named& n : everyStatement()) {
            QString rest = n.text;
            joins += rest.count(guarded);
            rest.remove(guarded);
            QVERIFY2(!rest.contains("s_code::", Qt::CaseInsensitive), n.name);
        }
        // the four shift queries (one join each) and the report and timesheet statements
        QVERIFY2(joins >= 4 + 4 + 2, qPrintable(QString::number(joins)));
    }

    void nonNumericCodeMatchesNobodyAndBreaksNothing()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const QDate lastDay = QDate::fromString(db.scalar("select max(data) from accounts_dep.smena"), Qt::ISODate);
        QVERIFY(lastDay.isValid());
        // A second enterprise person coded with a demo worker's id in another
        // spelling: a numeric code compares by value, so his rows appear twice
        // under both forms.
        const QString worker = db.scalar("select w_id from accounts_dep.smena where data = :d order by id limit 1",
                                         {{"d", lastDay}});
        db.exec("insert into cmn_contractor.person (id, s_code, s_caption) values (990001, :c, 'Двойников Д.Д.')",
                {{"c", QString(" +0%1 ").arg(worker)}});

        QMap<QString, QStringList> before;
        for (const sql::Named& n : everyStatement()) {
            if (!n.text.contains(guarded))
                continue;
            // the statement as a plain cast of the code wrote it
            QString plain = n.text;
            plain.replace(guarded, "person.s_code::numeric");
            before[n.name] = rowsOf(db, plain, lastDay);
            QVERIFY2(!before[n.name].isEmpty(), n.name);
        }
        QVERIFY(before.size() >= 4 + 3 + 3);

        // Codes another program may write, with no constraint to stop it.
        for (const char* code : {"A-17", "", "12 34", "17.5", "99999999999999999999"})
            db.exec("insert into cmn_contractor.person (s_code, s_caption) values (:c, 'Чужой Ч.Ч.')", {{"c", code}});
        for (const sql::Named& n : everyStatement()) {
            if (!n.text.contains(guarded))
                continue;
            QStringList after;
            try {
                after = rowsOf(db, n.text, lastDay);
            } catch (const db::DbError& e) {
                QFAIL(qPrintable(QString("%1: %2").arg(n.name, e.message())));
            }
            QCOMPARE(after, before[n.name]);
        }

        // the plain cast is what failed
        QVERIFY_THROWS_EXCEPTION(db::DbError, rowsOf(db, QString(sql::startup::smenaStatement(1)).replace(guarded, "s_code::t_id"),
                                                     lastDay));
    }
};

PW_TEST_MAIN(PersonCodeTest)
#include "person_code_test.moc"
