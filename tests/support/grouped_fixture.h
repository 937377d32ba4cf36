#pragma once
// Rows for the grouped timesheet tests: workers, nomenclature groups with a
// product each, production positions, hour-paid work and hour-paid
// timesheet lines; and a spreadsheet stand-in whose workbooks are read back.
#include "support/env_override.h"
#include "spreadsheet/spreadsheet_program.h"
#include "support/test_db.h"
#include "support/xlsx_reader.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace grouped_fixture {

inline qint64 worker(testing::TestDb& db, const QString& fio)
{
    return db.scalar(QStringLiteral("insert into accounts_dep.person (fio) values (:f) returning id"),
                     {{QStringLiteral("f"), fio}})
        .toLongLong();
}

struct Group {
    qint64 id;
    qint64 product; // a product of the group, for production positions
};

inline Group group(testing::TestDb& db, const QString& name)
{
    Group g;
    g.id = db.scalar(QStringLiteral("insert into cmn_classifier.item (s_caption, b_excluded) values (:n, 0) returning id"),
                     {{QStringLiteral("n"), name}})
               .toLongLong();
    g.product = db.scalar(QStringLiteral("insert into cmn_gds_and_srv.gds_and_srv (s_caption, id_class_item) "
                                         "values ('Изделие ' || :n::text, :g) returning id"),
                          {{QStringLiteral("n"), name}, {QStringLiteral("g"), g.id}})
                    .toLongLong();
    return g;
}

// A production position: (pieces - scrap) x price.
inline void piecework(testing::TestDb& db, qint64 w, const Group& g, const QDate& day, int pieces, double price,
                      int scrap = 0)
{
    db.exec(QStringLiteral("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, ok) "
                           "values (:w, :i, 0, :c, :k, :b, :d, 1, 'no')"),
            {{QStringLiteral("w"), w}, {QStringLiteral("i"), g.product}, {QStringLiteral("c"), price},
             {QStringLiteral("k"), pieces}, {QStringLiteral("b"), scrap}, {QStringLiteral("d"), day}});
}

// Hour-paid work of a kind (7777 or 7778): hours x price.
inline void hourly(testing::TestDb& db, qint64 w, qint64 groupId, int kind, const QDate& day, int hours,
                   double price, int night = 0)
{
    db.exec(QStringLiteral("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, cnt, price, i_night) "
                           "values (:g, :o, :w, :d, :m, :y, :c, :p, :n)"),
            {{QStringLiteral("g"), groupId}, {QStringLiteral("o"), kind}, {QStringLiteral("w"), w},
             {QStringLiteral("d"), day}, {QStringLiteral("m"), day.month()}, {QStringLiteral("y"), day.year()},
             {QStringLiteral("c"), hours}, {QStringLiteral("p"), price}, {QStringLiteral("n"), night}});
}

// An hour-paid timesheet line with the hours of one day.
inline void line(testing::TestDb& db, qint64 w, qint64 groupId, int kind, const QDate& day, int hours, int night = 0)
{
    db.exec(QStringLiteral("insert into accounts_dep.h_tabel (w_id, month, year, smena, i_type, i_night, id_nom, d%1) "
                           "values (:w, :m, :y, 0, :k, :n, :g, :h)")
                .arg(day.day()),
            {{QStringLiteral("w"), w}, {QStringLiteral("m"), day.month()}, {QStringLiteral("y"), day.year()},
             {QStringLiteral("k"), kind}, {QStringLiteral("n"), night}, {QStringLiteral("g"), groupId},
             {QStringLiteral("h"), hours}});
}

// Sets an environment variable for the life of the object, then puts back
// exactly what was there.
using EnvOverride = testing::EnvOverride;

// While alive, exports write their workbooks into a folder of their own and
// the spreadsheet application is not started: the files handed to it are
// recorded instead.
class SpreadsheetStandIn {
public:
    SpreadsheetStandIn()
        : m_tmp("TMPDIR", QFile::encodeName(m_dir.path())), m_app("SPREADSHEET_APP", QByteArray("/bin/true"))
    {
        m_previous = spreadsheet::installStarter([this](const QString&, const QStringList& arguments) {
            m_files << arguments.value(arguments.size() - 1);
            return true;
        });
    }
    ~SpreadsheetStandIn() { spreadsheet::installStarter(m_previous); }

    const QStringList& files() const { return m_files; }
    // The last workbook handed to the application, read back.
    std::unique_ptr<testing::XlsxReader> lastBook() const
    {
        return m_files.isEmpty() ? nullptr : std::make_unique<testing::XlsxReader>(m_files.last());
    }

private:
    QTemporaryDir m_dir;
    EnvOverride m_tmp;
    EnvOverride m_app;
    spreadsheet::Starter m_previous;
    QStringList m_files;
};

} // namespace grouped_fixture
