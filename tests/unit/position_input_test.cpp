/*
 * Spoils one box of a fully filled PositionInput per data row and requires entry::check to return
 * a Checked with no position and the exact message the dialog would show. Blank or whitespace-only
 * boxes give kAllFieldsMessage, numbers outside their range give a message naming the bounds, and
 * scrap above quantity gives its own message. accepted() shows what check makes of valid text:
 * trimmed integers, a colour of 0 when the box is empty, a price kept to four decimals and a mark
 * of "no". The last two slots pin which operation texts count as painting and how toggledMark
 * flips an acceptance mark.
 */
#include "domain/entry/position_entry.h"
#include "support/test_main.h"

// What the position dialog's boxes must hold before anything is written.
class PositionInputTest : public QObject {
    Q_OBJECT

    static entry::PositionInput filled()
    {
        // Every box holds valid text, so each refused row fails only through the one box it
        // changes; the price 0.16127 has five decimals so that accepted() can see it rounded.
        entry::PositionInput in;
        in.worker = "Иванов А.П.";
        in.operation = "Балка БМ-200; Сварка; Готовая продукция";
        in.quantity = "40";
        in.scrap = "0";
        in.hours = "8";
        in.workerId = 10001;
        in.productId = 10002;
        in.operationId = 10003;
        in.day = QDate(2024, 3, 5);
        in.shiftNo = 2;
        in.price = 0.16127;
        in.entered = QDate(2024, 3, 6);
        return in;
    }

private slots:
    void refused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("painting");
        QTest::addColumn<QString>("message");
        const QString all = entry::kAllFieldsMessage;
        // Two blanks count as an empty box, the same as "".
        QTest::newRow("no worker") << "worker" << "  " << false << all;
        QTest::newRow("no operation") << "operation" << "" << false << all;
        QTest::newRow("no quantity") << "quantity" << " " << false << all;
        QTest::newRow("no scrap") << "scrap" << "" << false << all;
        QTest::newRow("no hours") << "hours" << "" << false << all;
        // The colour box is only required when the operation is painting.
        QTest::newRow("painting without colour") << "colour" << " " << true << all;
        // 2147483648 is one past the largest 32-bit int, so this gives the range message, not the
        // empty-box one.
        QTest::newRow("quantity beyond integers") << "quantity" << "2147483648" << false
                                                  << "Кол-во должно быть целым числом от 0 до 2147483647!";
        // The second character is the letter O, not a zero: text that is no integer at all gets
        // the same range message.
        QTest::newRow("quantity not a number") << "quantity" << "4O" << false
                                               << "Кол-во должно быть целым числом от 0 до 2147483647!";
        // The scrap bound is 32767, far lower than the quantity's bound.
        QTest::newRow("scrap beyond its column") << "scrap" << "32768" << false
                                                 << "Брак должен быть целым числом от 0 до 32767!";
        const QString hours = QStringLiteral("Время должно быть целым числом от 0 до 24!");
        // A number too large for any integer gets the same hours message as one that parses but
        // exceeds 24.
        QTest::newRow("hours beyond integers") << "hours" << "99999999999999999999" << false << hours;
        QTest::newRow("hours beyond a day") << "hours" << "25" << false << hours;
        QTest::newRow("hours the largest the column holds") << "hours" << "2147483647" << false << hours;
        QTest::newRow("colour beyond integers") << "colour" << "3000000000" << true
                                                << "Цвет должен быть целым числом от 0 до 2147483647!";
        // 41 against the quantity of 40 from filled().
        QTest::newRow("scrap above quantity") << "scrap" << "41" << false << entry::kScrapAboveQuantityMessage;
    }
    void refused()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, painting);
        QFETCH(QString, message);
        entry::PositionInput in = filled();
        in.painting = painting;
        // Only painting rows get a colour, so the colour row can blank it and the other rows stay
        // valid.
        in.colour = painting ? "9016" : "";
        // Maps each field name in the data rows to its box, so one table can spoil any box of the
        // same input.
        const QHash<QString, QString*> boxes = {{"worker", &in.worker},  {"operation", &in.operation},
                                                {"quantity", &in.quantity}, {"scrap", &in.scrap},
                                                {"hours", &in.hours},    {"colour", &in.colour}};
        *boxes[field] = text;
        const entry::Checked c = entry::check(in);
        // The position is empty when check refuses, and problem then carries the text to show.
        QVERIFY(!c.position);
        QCOMPARE(c.problem, message);
    }

    void accepted()
    {
        // an ordinary operation with an empty colour box is colour 0
        entry::PositionInput in = filled();
        // Blanks around the number and leading zeros are accepted: " 007 " becomes 7.
        in.quantity = " 007 ";
        in.scrap = "7";
        entry::Checked c = entry::check(in);
        QVERIFY2(c.position, qPrintable(c.problem));
        QCOMPARE(c.position->colour, 0);
        QCOMPARE(c.position->quantity, 7);
        QCOMPARE(c.position->scrap, 7); // all scrapped is allowed: nothing is paid
        QCOMPARE(c.position->hours, 8);
        // filled() gave 0.16127; check stores it as 0.1613.
        QCOMPARE(c.position->price, 0.1613);
        QCOMPARE(c.position->shiftNo, 2);
        // A newly checked position starts with the mark "no".
        QCOMPARE(c.position->mark, QString("no"));

        in = filled();
        in.painting = true;
        in.colour = "1";
        // The largest 32-bit int for quantity and 32767 for scrap are both accepted, so the bounds
        // include their ends.
        in.quantity = "2147483647";
        in.scrap = "32767";
        c = entry::check(in);
        QVERIFY2(c.position, qPrintable(c.problem));
        QCOMPARE(c.position->colour, 1);
        QCOMPARE(c.position->quantity, 2147483647);

        // a whole day is the most a position takes
        in = filled();
        in.hours = "24";
        c = entry::check(in);
        QVERIFY2(c.position, qPrintable(c.problem));
        QCOMPARE(c.position->hours, 24);
    }

    void paintingKinds()
    {
        // Upper-case text and a word that only contains the painting root both count as painting.
        QVERIFY(entry::isPainting("ПОКРАСКА ПОРОШКОВАЯ"));
        QVERIFY(entry::isPainting("Кронштейн КР-40; Подкраска сколов; Готовая продукция"));
        QVERIFY(!entry::isPainting("Кронштейн КР-40; Сварка; Готовая продукция"));
    }

    void acceptanceToggles()
    {
        // "no" and "ok" flip into each other; an unknown mark becomes "no", while an empty one
        // becomes "ok".
        QCOMPARE(entry::toggledMark("no"), QString("ok"));
        QCOMPARE(entry::toggledMark("ok"), QString("no"));
        QCOMPARE(entry::toggledMark("да"), QString("no"));
        QCOMPARE(entry::toggledMark(""), QString("ok"));
    }
};

PW_TEST_MAIN(PositionInputTest)
#include "position_input_test.moc"
