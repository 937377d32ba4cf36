#pragma once
#include "support/test_db.h"

#include <QDate>

// Rows of the demo shop looked up by name, and production log positions put
// straight into the log, for tests of the work paid from positions.
namespace testing {

struct ShopOperation {
    int id = 0;
    int product = 0;
};

inline int workerId(TestDb& db, const QString& fio)
{
    return db.scalar(QStringLiteral("select id from accounts_dep.person where fio = :f"), {{QStringLiteral("f"), fio}})
        .toInt();
}

// The priced operation of a kind on a product (both named).
inline ShopOperation shopOperation(TestDb& db, const QString& mark, const QString& kind)
{
    const db::Result r = db.exec(
        QStringLiteral("select o.id, o.i_id from accounts_dep.oper o join accounts_dep.vid_oper v on v.id = o.vid "
                       "join accounts_dep.izdel i on i.id = o.i_id where i.marka = :m and v.vid = :v"),
        {{QStringLiteral("m"), mark}, {QStringLiteral("v"), kind}});
    return {r.value(0, 0).toInt(), r.value(0, 1).toInt()};
}

// A position as the position dialog writes it; returns its id.
inline int addPosition(TestDb& db, int worker, const ShopOperation& op, const QDate& day, int shift, double price,
                       int quantity, int scrap, int hours, int colour)
{
    return db.scalar(QStringLiteral("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, "
                                    "smena, color, time, ok) values (:w, :i, :o, :c, :q, :b, :d, :s, :col, :t, 'no') "
                                    "returning id"),
                     {{QStringLiteral("w"), worker}, {QStringLiteral("i"), op.product}, {QStringLiteral("o"), op.id},
                      {QStringLiteral("c"), price}, {QStringLiteral("q"), quantity}, {QStringLiteral("b"), scrap},
                      {QStringLiteral("d"), day}, {QStringLiteral("s"), shift}, {QStringLiteral("col"), colour},
                      {QStringLiteral("t"), hours}})
        .toInt();
}

// A table's rows as one text (ordered by id), to show that nothing changed.
inline QString snapshot(TestDb& db, const QString& table)
{
    return db.scalar(QStringLiteral("select coalesce(string_agg(t::text, ';' order by t.id), '') from %1 t").arg(table));
}

// Makes every delete from a table fail once the condition on OLD holds.
inline void failDeletes(TestDb& db, const QString& table, const QString& condition)
{
    db.exec(QStringLiteral("create function public.refuse_delete() returns trigger language plpgsql as "
                           "$$ begin if %1 then raise exception 'удаление запрещено'; end if; return old; end $$")
                .arg(condition));
    db.exec(QStringLiteral("create trigger refuse_delete before delete on %1 for each row "
                           "execute function public.refuse_delete()")
                .arg(table));
}

} // namespace testing
