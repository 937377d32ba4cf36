/*
 * Exercises the painting operator's pay on the demo database. sql::painting::kChoice groups a
 * day's and shift's painting positions, and pay_rates::operatorRate turns a group's pay and hours
 * into an hourly rate. painting_work::addLine puts the operator's lines into
 * accounts_dep.painting_temp, and kList and kSum read them back. saveOperator turns one operator's
 * lines into a single accounts_dep.smena row and removes those lines. Each test opens its own demo
 * database, so rows added by one test are not seen by another.
 */
#include "data/db_error.h"
#include "domain/entry/painting_work.h"
#include "domain/entry/pay_rates.h"
#include "domain/statements/painting_sql.h"
#include "support/db_failure.h"
#include "support/shop_rows.h"
#include "support/test_main.h"

// The painting operator's work: the painting groups of a day and shift he
// may be paid from, his lines, and the one log row a save writes.
class PaintingWorkTest : public QObject {
    Q_OBJECT

    static QDate day() { return QDate(2020, 1, 15); }
    // Returns every painting_temp row as id_p/id_i/id_o/f_count/f_time/color, joined by spaces in
    // id order; coalesce turns an empty table into an empty string instead of null, so the tests
    // can compare plain text.
    static QString lines(testing::TestDb& db)
    {
        return db.scalar("select coalesce(string_agg(concat_ws('/', id_p, id_i, id_o, f_count, f_time, color), ' ' "
                         "order by id), '') from accounts_dep.painting_temp");
    }

private slots:
    // Pays 100 and 60 over 4 and 4 hours make one group of 160 and 8, so 24 an
    // hour for the operator; other kinds, positions without hours, other
    // shifts and days are not offered.
    void groupsOfTheDayAndTheOperatorsLine()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const int a = testing::workerId(db, "Иванов А.П.");
        const int b = testing::workerId(db, "Петров В.С.");
        const int op = testing::workerId(db, "Кузнецов Д.А.");
        const auto powder = testing::shopOperation(db, "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ");
        const auto enamel = testing::shopOperation(db, "Ворота ВР-3000", "ПОКРАСКА ЭМАЛЬЮ");
        const auto other = testing::shopOperation(db, "Ворота ВР-3000", "Подкраска сколов");
        QVERIFY(powder.id && enamel.id && other.id);
        // Read as shift, price, quantity, scrap, hours and colour, these two give 2.5 × 40 = 100
        // and 2.5 × (26 − 2) = 60, both on colour 3 with 4 hours each, which is the 160.00 and 8
        // expected below.
        testing::addPosition(db, a, powder, day(), 2, 2.5, 40, 0, 4, 3);
        testing::addPosition(db, b, powder, day(), 2, 2.5, 26, 2, 4, 3);
        testing::addPosition(db, a, powder, day(), 2, 2.5, 40, 0, 0, 5);    // no hours
        testing::addPosition(db, a, enamel, day(), 2, 1.25, 10, 0, 2, 0);   // a group of its own
        testing::addPosition(db, a, other, day(), 2, 3.0, 10, 0, 8, 0);     // a kind not beginning with ПОКРАСКА
        testing::addPosition(db, a, powder, day(), 1, 2.5, 40, 0, 4, 3);    // another shift
        testing::addPosition(db, a, powder, day().addDays(1), 2, 2.5, 40, 0, 4, 3); // another day

        // Only shift 2 and the 15th are asked for; the expected list puts the enamel group on
        // Ворота before the powder group on Рама, so row 1 below is the powder group.
        const db::Result groups = db.exec(sql::painting::kChoice, {{"i_smena", 2}, {"d_date", day()}});
        QStringList got;
        for (int r = 0; r < groups.rowCount(); ++r)
            got << QStringList{groups.value(r, "marka").toString(), groups.value(r, "vid").toString(),
                               groups.value(r, "color").toString(), groups.value(r, "f_summ").toString(),
                               groups.value(r, "t_time").toString()}
                       .join('/');
        QCOMPARE(got, (QStringList{"Ворота ВР-3000/ПОКРАСКА ЭМАЛЬЮ/0/12.50/2",
                                   "Рама РМ-1200/ПОКРАСКА ПОРОШКОВАЯ/3/160.00/8"}));

        // 160 / 8 = 24; the result is dereferenced without a check, so the test expects
        // operatorRate to give a value for nonzero hours.
        const double rate = *pay_rates::operatorRate(groups.value(1, "f_summ").toDouble(),
                                                     groups.value(1, "t_time").toDouble());
        QCOMPARE(rate, 24.0);
        // The last three arguments are colour, rate and hours; painting_temp keeps the rate itself
        // as f_count, while kList shows 24 × 3 = 72.00.
        painting_work::addLine(db.conn(), op, powder.product, powder.id, 3, rate, 3);
        const db::Result list = db.exec(sql::painting::kList, {{"p_id", op}});
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.value(0, "f_count").toString(), QString("72.00"));
        QCOMPARE(list.value(0, "marka").toString(), QString("Рама РМ-1200"));
        QCOMPARE(lines(db), QString("%1/%2/%3/24/3/3").arg(op).arg(powder.product).arg(powder.id));
    }

    // Lines of 72 and 36 become one row priced 108 with the hours summed.
    void saveWritesOneRow()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const int op = testing::workerId(db, "Кузнецов Д.А.");
        const int other = testing::workerId(db, "Смирнов О.В.");
        const auto powder = testing::shopOperation(db, "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ");
        const auto enamel = testing::shopOperation(db, "Ворота ВР-3000", "ПОКРАСКА ЭМАЛЬЮ");
        const int painter = testing::workerId(db, "Иванов А.П.");
        testing::addPosition(db, painter, powder, day(), 4, 2.5, 40, 0, 4, 3);
        testing::addPosition(db, painter, enamel, day(), 4, 1.25, 10, 0, 2, 0);
        // 24 × 3 = 72 and 12 × 3 = 36 sum to 108 over 6 hours; the other operator's 12 × 1 line is
        // left out because kSum filters on p_id.
        painting_work::addLine(db.conn(), op, powder.product, powder.id, 3, 24, 3);
        painting_work::addLine(db.conn(), op, enamel.product, enamel.id, 0, 12, 3);
        painting_work::addLine(db.conn(), other, enamel.product, enamel.id, 0, 12, 1);
        const db::Result sum = db.exec(sql::painting::kSum, {{"p_id", op}});
        QCOMPARE(sum.value(0, "f_count").toString() + " " + sum.value(0, "f_time").toString(),
                 QString("108.00 6.00"));

        // Saves for shift 4, entered on the 17th; the expected row carries the summed 108 as cena,
        // the 6 hours as time, 7780 as i_id, o_id and color, quantity 1 and the entry date as
        // vvod.
        QVERIFY(painting_work::saveOperator(db.conn(), op, day(), 4, QDate(2020, 1, 17)));
        QCOMPARE(db.scalar("select string_agg(concat_ws('/', w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "
                           "time, vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use), ' ') "
                           "from accounts_dep.smena where o_id = 7780 and data = '2020-01-15'"),
                 QString("%1/7780/7780/108/1/0/2020-01-15/4/7780/6/2020-01-17 00:00:00/no/0/0/0/0/0/0").arg(op));
        // his lines are gone, another operator's stay
        QCOMPARE(lines(db), QString("%1/%2/%3/12/1/0").arg(other).arg(enamel.product).arg(enamel.id));
    }

    // The operator has no lines, so saveOperator returns false, and the snapshot shows that the
    // log table got no row.
    void nothingToSave()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const int op = testing::workerId(db, "Кузнецов Д.А.");
        const QString before = testing::snapshot(db, "accounts_dep.smena");
        QVERIFY(!painting_work::saveOperator(db.conn(), op, day(), 1, day()));
        QCOMPARE(testing::snapshot(db, "accounts_dep.smena"), before);
    }

    // His lines cannot be removed after the log row is written: the row goes too.
    void failureLeavesEverythingAsItWas()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const int op = testing::workerId(db, "Кузнецов Д.А.");
        const auto powder = testing::shopOperation(db, "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ");
        const int painter = testing::workerId(db, "Иванов А.П.");
        testing::addPosition(db, painter, powder, day(), 1, 2.5, 40, 0, 4, 3);
        testing::addPosition(db, painter, powder, day(), 1, 2.5, 40, 0, 4, 5);
        painting_work::addLine(db.conn(), op, powder.product, powder.id, 3, 24, 3);
        painting_work::addLine(db.conn(), op, powder.product, powder.id, 5, 12, 3);
        // From here every delete on painting_temp raises an error with the message checked below,
        // so the save fails at the step that removes the operator's lines.
        testing::failDeletes(db, "accounts_dep.painting_temp", "true");
        const QString log = testing::snapshot(db, "accounts_dep.smena");
        const QString temp = testing::snapshot(db, "accounts_dep.painting_temp");

        // testing::failure runs the save and hands back the DbError it threw; equal snapshots and
        // a transaction depth of 0 then show the log row was rolled back and no transaction was
        // left open.
        const db::DbError e = testing::failure([&] { painting_work::saveOperator(db.conn(), op, day(), 1, day()); });
        QVERIFY2(e.message().contains("удаление запрещено"), qPrintable(e.message()));
        QCOMPARE(testing::snapshot(db, "accounts_dep.smena"), log);
        QCOMPARE(testing::snapshot(db, "accounts_dep.painting_temp"), temp);
        QCOMPARE(db.conn().transactionDepth(), 0);
    }

    void clearDropsOnlyTheGivenOperators()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const int a = testing::workerId(db, "Иванов А.П.");
        const int b = testing::workerId(db, "Петров В.С.");
        const int c = testing::workerId(db, "Сидоров Н.К.");
        const auto powder = testing::shopOperation(db, "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ");
        // a is added twice so that clearing has to remove every line of an operator, not just one;
        // c's line must survive.
        for (int w : {a, b, c, a})
            painting_work::addLine(db.conn(), w, powder.product, powder.id, 0, 10, 1);
        painting_work::clearOperators(db.conn(), {a, b});
        QCOMPARE(lines(db), QString("%1/%2/%3/10/1/0").arg(c).arg(powder.product).arg(powder.id));
    }
};

PW_TEST_MAIN(PaintingWorkTest)
#include "painting_work_test.moc"
