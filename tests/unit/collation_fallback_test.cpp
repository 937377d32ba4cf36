/*
 * Checks db::withoutCollation, which strips collate clauses naming "ru-RU-x-icu" from SQL text,
 * against a table of statements and the text expected to be sent. The rows cover clause positions,
 * keyword case and spacing, a schema-qualified name, and a different collation. They also cover
 * each quoting form whose words must be kept: plain and E literals, line and block comments,
 * dollar quotes and a longer identifier. A second test runs the result through db::translateParams
 * to show that stripping leaves parameter numbering alone.
 */
#include "data/collation_fallback.h"
#include "data/sql_params.h"
#include "support/test_main.h"

// The statements as a server without the lists' collation is sent them.
class CollationFallbackTest : public QObject {
    Q_OBJECT
private slots:
    void clausesGoQuotedTextStays_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sent");
        // The blank before collate goes with the clause, so "fio collate ..." becomes "fio" with
        // no trailing blank.
        QTest::newRow("order by") << R"(select * from p order by fio collate "ru-RU-x-icu")"
                                  << "select * from p order by fio";
        // Keyword case and runs of blanks don't matter. A following direction such as desc stays,
        // and ",c" with no blank is kept as written.
        QTest::newRow("several, with a direction")
            << R"(order by a collate "ru-RU-x-icu" desc, b COLLATE   "ru-RU-x-icu",c)" << "order by a desc, b,c";
        // A clause may be split by a newline between Collate and the quoted name, and is still
        // removed.
        QTest::newRow("in the select list")
            << "select distinct Trim(i.s_caption) collate \"ru-RU-x-icu\" as s_nom,\n Trim(p.s_caption) Collate\n\"ru-RU-x-icu\" as fio"
            << "select distinct Trim(i.s_caption) as s_nom,\n Trim(p.s_caption) as fio";
        QTest::newRow("schema-qualified") << R"(order by x collate pg_catalog."ru-RU-x-icu", y)" << "order by x, y";
        // Only the named collation is stripped: collate "C" stays.
        QTest::newRow("another collation stays") << R"(order by x collate "C", y collate "ru-RU-x-icu")"
                                                 << R"(order by x collate "C", y)";
        QTest::newRow("in a literal") << R"(select 'a collate "ru-RU-x-icu"' from t order by x collate "ru-RU-x-icu")"
                                      << R"(select 'a collate "ru-RU-x-icu"' from t order by x)";
        // The backslash-escaped quote must not end the E literal, or the clause text inside it
        // would be treated as SQL and removed.
        QTest::newRow("in an escaped literal")
            << R"(select E'it\'s collate "ru-RU-x-icu"' as x collate "ru-RU-x-icu")"
            << R"(select E'it\'s collate "ru-RU-x-icu"' as x)";
        QTest::newRow("in comments") << "select 1 -- collate \"ru-RU-x-icu\"\n/* collate \"ru-RU-x-icu\" */ order by 1"
                                     << "select 1 -- collate \"ru-RU-x-icu\"\n/* collate \"ru-RU-x-icu\" */ order by 1";
        QTest::newRow("dollar-quoted") << R"(select $q$ collate "ru-RU-x-icu" $q$ order by a collate "ru-RU-x-icu")"
                                       << R"(select $q$ collate "ru-RU-x-icu" $q$ order by a)";
        // collate must be a whole word: "mycollate" followed by the name is left untouched.
        QTest::newRow("inside a longer word") << R"(select x as mycollate "ru-RU-x-icu")"
                                               << R"(select x as mycollate "ru-RU-x-icu")";
        // Colon names and dollar numbers pass through unchanged.
        QTest::newRow("nothing to do") << "select :a, $1" << "select :a, $1";
    }
    void clausesGoQuotedTextStays()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sent);
        QCOMPARE(db::withoutCollation(sql), sent);
    }

    // Parameters are numbered the same with or without the clauses.
    void parametersUnchanged()
    {
        const QString sql = R"(select * from p where a = :x and b = :y order by fio collate "ru-RU-x-icu", :x)";
        const db::TranslatedSql before = db::translateParams(sql);
        // Translates the stripped text so its parameter list can be compared with that of the
        // original.
        const db::TranslatedSql after = db::translateParams(db::withoutCollation(sql));
        QCOMPARE(after.names, before.names);
        // Stripping after translation gives the same text as translation after stripping, so
        // either order of the two passes yields the same statement.
        QCOMPARE(after.text, db::withoutCollation(before.text));
    }
};

PW_TEST_MAIN(CollationFallbackTest)
#include "collation_fallback_test.moc"
