#pragma once
// A small shop for the report tests, with figures worked out by hand.
//
// January 2024 (the period 01.01.2024 - 01.02.2024):
//   Иванов И.И. (901)  Изделие 1 (Группа А, 2.5 per box)  Сварка   stage 0 colour 0     12 pcs, 2 scrap, 10.00, 8 h
//                      Изделие 1                          Покраска stage 1 colour 1     20 pcs, 5.00, 4 h
//                      Изделие 2 (Группа Б, 0.4 per box)  Сварка   stage 0 colour 5005  8 pcs, 2.50, 2 h
//   Петров П.П. (902)  Изделие 1                          Сварка   stage 0 colour 0     5 pcs, 1 scrap, 10.00, no hours
//   Иванов, 1 February: 100 pcs of Изделие 1 Сварка (outside the period)
// Hour-paid work (January):
//   Иванов: maintenance Группа А by day 3 h x 50 = 150; average piecework Группа Б by night 2 h x 60 = 120
//   Сидоров С.С. (903), no log rows: maintenance Группа А by day 5 h x 40 = 200, by night 1 h x 100 = 100
#include "support/test_db.h"

#include <QStringList>

namespace reporttest {

inline void insertShop(testing::TestDb& db)
{
    const QStringList sql = {
        "insert into cmn_classifier.item (id, s_caption) values (501, 'Группа А'), (502, 'Группа Б')",
        "insert into cmn_gds_and_srv.gds_and_srv (id, s_caption, massa, id_class_item) values "
        "(601, 'Изделие 1', 2.5, 501), (602, 'Изделие 2', 0.4, 502)",
        "insert into accounts_dep.vid_oper (id, vid) values (701, 'Сварка'), (702, 'Покраска')",
        "insert into accounts_dep.oper (id, vid, naimen, i_id) values (801, 701, 0, 601), (802, 702, 1, 601), "
        "(803, 701, 0, 602)",
        "insert into accounts_dep.person (id, fio) values (901, 'Иванов И.И.'), (902, 'Петров П.П.'), "
        "(903, 'Сидоров С.С.')",
        "insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, ok) values "
        "(901, 601, 801, 10, 12, 2, '2024-01-10', 1, 0, 8, 'no'),"
        "(901, 601, 802, 5, 20, 0, '2024-01-11', 1, 1, 4, 'no'),"
        "(901, 602, 803, 2.5, 8, 0, '2024-01-12', 2, 5005, 2, 'no'),"
        "(902, 601, 801, 10, 5, 1, '2024-01-15', 1, 0, 0, 'no'),"
        "(901, 601, 801, 10, 100, 0, '2024-02-01', 1, 0, 8, 'no')",
        "insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, cnt, price, i_night) values "
        "(501, 7777, 901, '2024-01-20', 1, 2024, 3, 50, 0),"
        "(502, 7778, 901, '2024-01-21', 1, 2024, 2, 60, 1),"
        "(501, 7777, 903, '2024-01-22', 1, 2024, 5, 40, 0),"
        "(501, 7777, 903, '2024-01-23', 1, 2024, 1, 100, 1),"
        "(501, 7777, 903, '2024-02-01', 2, 2024, 9, 100, 0)",
    };
    for (const QString& s : sql)
        db.exec(s);
}

} // namespace reporttest
