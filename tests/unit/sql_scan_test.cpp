/*
 * Runs db::skipNonCode over one kind of quoted or commented span per data row. It also checks that
 * db::translateParams and db::withoutCollation leave such spans untouched while still acting on
 * the code after them. Given a start index, skipNonCode returns the index just past the span
 * starting there, the text length when the span never closes, or the start itself when code begins
 * there.
 */
#include "data/collation_fallback.h"
#include "data/sql_params.h"
#include "data/sql_scan.h"
#include "support/test_main.h"

// Where the parameter translation and the collation fallback see code and
// where they see text they must leave alone: both read statements through
// the one scanner.
class SqlScanTest : public QObject {
    Q_OBJECT
private slots:
    void endOfNonCode_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("end");
        // When code begins at from, the result equals from: a lone minus, a slash, $1 and a dollar
        // inside a name all stay put.
        QTest::newRow("code") << "select 1" << 0 << 0;
        QTest::newRow("literal") << "'a:b' x" << 0 << 5;
        QTest::newRow("doubled quote") << "'it''s' x" << 0 << 7;
        // from is 1, at the quote after E, so the backslash escapes the next quote and the span
        // ends at 8, past the final quote. Without a real E prefix, as in the next two rows, the
        // backslash is plain text.
        QTest::newRow("E literal, escaped quote") << R"(E'it\'s' x)" << 1 << 8;
        QTest::newRow("backslash in a plain literal") << R"('a\' x)" << 0 << 4;
        QTest::newRow("backslash after a name ending in e") << R"(nae'a\' x)" << 3 << 7;
        QTest::newRow("quoted identifier") << R"("a""b" x)" << 0 << 6;
        QTest::newRow("literal never closed") << "'abc" << 0 << 4;
        // The result is 5, the newline's own index, so the newline is left to the code after the
        // comment.
        QTest::newRow("line comment stops at the line end") << "-- :x\nselect" << 0 << 5;
        QTest::newRow("line comment at the end") << "-- :x" << 0 << 5;
        QTest::newRow("one minus") << "-1" << 0 << 0;
        QTest::newRow("nested block comments") << "/* a /* b */ c */ x" << 0 << 17;
        QTest::newRow("block comment never closed") << "/* a" << 0 << 4;
        QTest::newRow("division") << "a / b" << 2 << 2;
        QTest::newRow("dollar quotes") << "$$ :x $$ y" << 0 << 8;
        // The inner $$ does not close a $q$ span; only $q$ at 10 to 12 does, giving 13.
        QTest::newRow("tagged dollar quotes") << "$q$ $$ :x $q$ y" << 0 << 13;
        QTest::newRow("positional parameter") << "$1 and $2$" << 0 << 0;
        QTest::newRow("dollar inside a name") << "a$b$ c" << 1 << 1;
        QTest::newRow("dollar quote never closed") << "$q$ abc" << 0 << 7;
    }
    void endOfNonCode()
    {
        QFETCH(QString, sql);
        QFETCH(int, from);
        QFETCH(int, end);
        QCOMPARE(db::skipNonCode(sql, from), end);
    }

    // A ":name" or a COLLATE clause inside any of them is text; after them
    // it is code again.
    void bothReadersAgree_data()
    {
        QTest::addColumn<QString>("wrapped");
        QTest::newRow("literal") << "'%1'";
        QTest::newRow("E literal") << R"(E'\'%1')";
        QTest::newRow("line comment") << "-- %1\n";
        QTest::newRow("block comment") << "/* /* %1 */ */";
        QTest::newRow("dollar quotes") << "$t$%1$t$";
    }
    void bothReadersAgree()
    {
        QFETCH(QString, wrapped);
        const QString hidden = wrapped.arg(QStringLiteral(":hidden collate \"ru-RU-x-icu\""));
        const QString sql = QStringLiteral("select ") + hidden + QStringLiteral(" :shown collate \"ru-RU-x-icu\"");
        // Only the parameter after the wrapper becomes $1, and only its COLLATE clause is dropped.
        const db::TranslatedSql t = db::translateParams(sql);
        QCOMPARE(t.names, QStringList{QStringLiteral("shown")});
        QCOMPARE(t.text, QStringLiteral("select ") + hidden + QStringLiteral(" $1 collate \"ru-RU-x-icu\""));
        QCOMPARE(db::withoutCollation(sql), QStringLiteral("select ") + hidden + QStringLiteral(" :shown"));
    }
};

PW_TEST_MAIN(SqlScanTest)
#include "sql_scan_test.moc"
