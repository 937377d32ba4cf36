#pragma once
// A small shop for the timesheet windows, March 2024 (1 March a Friday):
//   Иванов  shift 1: 1st 8 h, 4th 5+4 h, 5th 0 h, 6th 8 h; shift 2: 7th 6 h;
//           overtime 9th 4 h
//   Петров  shift 2: 2nd (Saturday) 8 h, 11th 10 h
//   Сидоров shift 3: 12th 7 h; average piecework 14th 6 h at 90
//   Кузнецов no positions, a piecework line all the same; maintenance by day
//           4th 5 h and 5th 3 h at 100, by night 6th 4 h at 120
//   Яковлев only a maintenance line, no work behind it
// Positions also on 29 February and 1 April, outside the month.
#include "support/env_override.h"
#include "data/connection.h"
#include "domain/timesheets/month_rebuild.h"
#include "support/test_db.h"

#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>

namespace timesheets_fixture {

constexpr int kIvanov = 30001;
constexpr int kPetrov = 30002;
constexpr int kSidorov = 30003;
constexpr int kKuznecov = 30004;
constexpr int kYakovlev = 30005;

inline void seed(testing::TestDb& db)
{
    db.exec(QStringLiteral(
        "insert into accounts_dep.person(id, fio) values (30001,'Иванов И. И.'),(30002,'Петров П. П.'),"
        "(30003,'Сидоров С. С.'),(30004,'Кузнецов К. К.'),(30005,'Яковлев Я. Я.')"));
    db.exec(QStringLiteral(
        "insert into accounts_dep.smena(w_id,i_id,o_id,cena,kol_vo,brak,data,smena,\"time\",ok) values "
        "(30001,1,1,10,50,0,'2024-03-01',1,8,'no'),(30001,1,1,10,20,0,'2024-03-04',1,5,'no'),"
        "(30001,1,1,10,20,2,'2024-03-04',1,4,'no'),(30001,1,1,10,1,0,'2024-03-05',1,0,'no'),"
        "(30001,1,1,10,40,0,'2024-03-06',1,8,'no'),(30001,1,1,12,30,0,'2024-03-07',2,6,'no'),"
        "(30001,1,1,15,10,0,'2024-03-09',4,4,'no'),"
        "(30002,1,1,20,16,0,'2024-03-02',2,8,'no'),(30002,1,1,20,25,0,'2024-03-11',2,10,'no'),"
        "(30003,1,1,7.5,28,0,'2024-03-12',3,7,'no'),"
        "(30001,1,1,10,5,0,'2024-02-29',1,3,'no'),(30002,1,1,10,5,0,'2024-04-01',1,3,'no')"));
    db.exec(QStringLiteral(
        "insert into accounts_dep.fatigue(id_nom,id_o,id_p,d_date,i_mnth,i_year,cnt,price,i_night) values "
        "(5001,7777,30004,'2024-03-04',3,2024,5,100,0),(5001,7777,30004,'2024-03-05',3,2024,3,100,0),"
        "(5001,7777,30004,'2024-03-06',3,2024,4,120,1),(5002,7778,30003,'2024-03-14',3,2024,6,90,0)"));
    timesheets::rebuildPieceworkMonth(db.conn(), 3, 2024);
    timesheets::rebuildHourlyMonth(db.conn(), 3, 2024);
    db.exec(QStringLiteral(
        "insert into accounts_dep.h_tabel(w_id,month,year,smena,d20) values (30004,3,2024,1,8)"));
    db.exec(QStringLiteral(
        "insert into accounts_dep.h_tabel(w_id,month,year,i_type,i_night,id_nom,d21) values (30005,3,2024,7777,0,5001,5)"));
}

using EnvOverride = testing::EnvOverride;

// Chooses a month or year in a window's list as a click on the entry does.
inline void choose(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text));
    emit box->activated(box->currentIndex());
}

// The workbook file the recorder stand-in for the spreadsheet application was
// started with; empty when it was not started within the timeout.
inline QString recordedWorkbook(const QString& recorderDir)
{
    QString path;
    (void)QTest::qWaitFor([&] {
        const auto names = QDir(recorderDir).entryList({QStringLiteral("start-*.args")}, QDir::Files);
        if (names.isEmpty())
            return false;
        QFile f(QDir(recorderDir).filePath(names.first()));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        path = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
        return true;
    }, 5000);
    return path;
}

inline QByteArray recorderCommand()
{
    return "sh \"" + QFile::encodeName(QStringLiteral(PW_SOURCE_DIR "/tests/support/recorder_app.sh")) + "\"";
}

} // namespace timesheets_fixture
