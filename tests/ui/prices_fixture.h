#pragma once
// A small price list on top of the bare schema, for the price list tests:
// one group, four products (one without a group, one with a quote in its
// mark), two kinds and five priced operations, two of which the list must
// not show (no norms; product without a group).
#include "support/test_db.h"

#include <QStringList>
#include <QTest>

namespace prices_fixture {

constexpr int kGroup = 100;
constexpr int kKr100 = 201;     // "КР-100"
constexpr int kKr200 = 202;     // "КР-200"
constexpr int kNoGroup = 203;   // product without a nomenclature group
constexpr int kQuoted = 204;    // "O'Brien-5"
constexpr int kBending = 301;   // "Гибка"
constexpr int kWelding = 302;   // "Сварка"

constexpr int kOpTwoNorms = 401;  // КР-100, Гибка, finished; norms 5.0 and 4.5
constexpr int kOpNoNorms = 402;   // КР-100, Сварка, blanks; no norm
constexpr int kOpNoGroup = 403;   // product without a group; one norm
constexpr int kOpKr200 = 404;     // КР-200, Сварка, finished; norm 10
constexpr int kOpQuoted = 405;    // O'Brien-5, Гибка, blanks; norm 2.5

inline void insert(testing::TestDb& db)
{
    const QStringList statements = {
        QStringLiteral("insert into cmn_classifier.item (id, s_caption, b_excluded) values (100, 'Кронштейны', 0)"),
        QStringLiteral("insert into cmn_gds_and_srv.gds_and_srv (id, s_caption, massa, id_class_item) values "
                       "(201, 'КР-100', 1, 100), (202, 'КР-200', 2, 100), (203, 'Без группы', 1, null), "
                       "(204, 'O''Brien-5', 1, 100)"),
        QStringLiteral("insert into accounts_dep.vid_oper (id, vid) values (301, 'Гибка'), (302, 'Сварка')"),
        QStringLiteral("insert into accounts_dep.oper (id, vid, naimen, i_id, cena_new) values "
                       "(401, 301, 0, 201, 0), (402, 302, 1, 201, 12.5), (403, 301, 0, 203, 0), "
                       "(404, 302, 0, 202, 0), (405, 301, 1, 204, 0)"),
        QStringLiteral("insert into accounts_dep.norm (o_id, norma, price, prize) values "
                       "(401, 100, 5.0, 10), (401, 120, 4.5, 0), (403, 50, 3, 0), (404, 10, 10, 0), "
                       "(405, 20, 2.5, 0)"),
    };
    for (const QString& s : statements)
        db.exec(s);
}

// Types text key by key, any alphabet (QTest::keyClicks takes Latin-1 only).
inline void type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, w, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(c), Qt::NoModifier);
    }
}

} // namespace prices_fixture
