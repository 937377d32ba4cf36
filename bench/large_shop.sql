-- A large shop for the benchmarks and the statement tests, loaded after
-- schema.sql by scripts/load_large_shop.sh (psql variables: month, the first
-- day of the generated month; seed, an integer; workers, the size of the shop;
-- history, the number of earlier months with a log of their own).
--
-- Every 400 workers are one block: 330 in the production crews of shifts
-- 1..3, 20 helpers, 6 painting-chamber operators, 44 fitters and storemen.
-- 20 nomenclature groups, 300 products, 30 kinds of operations (and one
-- without operations), 1 800 priced operations with 1..3 norms each.  Each
-- month of log holds about 26 000 positions per block over the four shifts (a
-- weekday holds about 300 positions in each of shifts 1..3), helper and
-- painting-operator rows, hour-paid records of about 60 workers per block (day
-- and night, a few on Saturdays), and the timesheet lines that follow from
-- them, as the month rebuilds write them.  Some workers share a name, and
-- some enterprise persons carry codes that are no worker id (or that repeat
-- one), as an enterprise catalogue does.
--
-- Every choice comes from a hash of the row's numbers and the seed, so a load
-- gives the same shop whatever the server's plan or parallelism.

SET client_min_messages = warning;
SET datestyle = 'ISO, DMY';

SELECT set_config('pw.seed', :'seed', false);

-- The generated months: :history earlier months, then the month itself.
CREATE TEMP TABLE t_span AS
SELECT (:'month'::date - make_interval(months => :history))::date AS first_day,
       (:'month'::date + interval '1 month')::date AS end_day;

-- A number in [0, 1) from two integers and the seed.
CREATE FUNCTION pg_temp.r(a bigint, b bigint) RETURNS double precision
LANGUAGE sql STABLE AS $$
    SELECT (hashint8(a * 1000003 + b * 7919 + current_setting('pw.seed')::bigint) & 2147483647)::double precision
           / 2147483648.0
$$;

------------------------------------------------------------------------------
-- Directories
------------------------------------------------------------------------------

INSERT INTO cmn_classifier.item (s_caption, b_excluded)
SELECT 'Группа ' || lpad(g::text, 2, '0') || ' ' ||
       (ARRAY['Металлоконструкции','Кронштейны','Профили','Стеллажи','Ограждения','Корпуса шкафов',
              'Крепёж','Лотки','Каркасы','Опоры'])[1 + (g - 1) % 10], 0
  FROM generate_series(1, 20) g ORDER BY g;

CREATE TEMP TABLE t_grp AS
SELECT row_number() OVER (ORDER BY id) AS no, id FROM cmn_classifier.item WHERE id_level = 2;

INSERT INTO cmn_gds_and_srv.gds_and_srv (s_caption, s_description, id_msm_bs, massa, id_class_item)
SELECT (ARRAY['Балка','Рама','Ферма','Опора','Кронштейн','Профиль','Стойка','Полка','Секция','Корпус',
              'Панель','Крышка','Дверь','Траверса','Держатель'])[1 + (p - 1) % 15]
       || ' ' || upper(substr(md5(p::text), 1, 2)) || '-' || (100 + p),
       '', 6, round((0.01 + pg_temp.r(p, 1) * 2)::numeric, 6), g.id
  FROM generate_series(1, 300) p
  JOIN t_grp g ON g.no = 1 + (p - 1) % 20
 ORDER BY p;

CREATE TEMP TABLE t_prod AS
SELECT row_number() OVER (ORDER BY id) AS no, id, 0.4 + 2.6 * pg_temp.r(id::bigint, 2) AS size_k
  FROM cmn_gds_and_srv.gds_and_srv WHERE id >= 10000;

CREATE TEMP TABLE t_kind (no int PRIMARY KEY, vid text, naimen int, price numeric, norma int, painting boolean, id int);
INSERT INTO t_kind (no, vid, naimen, price, norma, painting) VALUES
    ( 1, 'Резка металла',        1,  3.20, 420, false), ( 2, 'Гибка',                1,  2.80, 380, false),
    ( 3, 'Штамповка',            1,  1.90, 650, false), ( 4, 'Сверловка',            1,  1.50, 520, false),
    ( 5, 'Сварка',               0, 12.50,  70, false), ( 6, 'Зачистка швов',        0,  4.10, 210, false),
    ( 7, 'Шлифовка',             0,  5.30, 160, false), ( 8, 'Токарная обработка',   1,  9.80,  90, false),
    ( 9, 'Фрезеровка',           1, 11.40,  80, false), (10, 'ПОКРАСКА ПОРОШКОВАЯ',  0,  6.70, 240, true),
    (11, 'ПОКРАСКА ЭМАЛЬЮ',      0,  8.20, 180, true),  (12, 'Подкраска сколов',     0,  3.60, 300, true),
    (13, 'Сборка',               0, 15.00,  55, false), (14, 'Упаковка',             0,  1.20, 900, false),
    (15, 'Контроль ОТК',         0,  0.90,1200, false), (16, 'Резка плазменная',     1,  4.40, 300, false),
    (17, 'Гибка ручная',         1,  3.10, 250, false), (18, 'Вальцовка',            1,  5.60, 140, false),
    (19, 'Рихтовка',             0,  2.70, 330, false), (20, 'Сварка точечная',      0,  6.10, 190, false),
    (21, 'Зенковка',             1,  1.10, 800, false), (22, 'Нарезка резьбы',       1,  1.70, 600, false),
    (23, 'Полировка',            0,  6.90, 120, false), (24, 'Грунтовка',            0,  3.30, 280, true),
    (25, 'ПОКРАСКА АНТИКОРРОЗИЙНАЯ', 0, 7.40, 200, true), (26, 'Маркировка',         0,  0.60,1500, false),
    (27, 'Комплектация',         0,  1.40, 700, false), (28, 'Пробивка',             1,  2.20, 500, false),
    (29, 'Фрезеровка ЧПУ',       1, 13.80,  60, false), (30, 'Контроль размеров',    0,  1.00,1000, false);
INSERT INTO accounts_dep.vid_oper (vid) SELECT vid FROM t_kind ORDER BY no;
-- A kind nobody has priced yet.
INSERT INTO accounts_dep.vid_oper (vid) VALUES ('Нанесение покрытия (резерв)');
UPDATE t_kind k SET id = v.id FROM accounts_dep.vid_oper v WHERE v.vid = k.vid;

-- Six kinds per product.
INSERT INTO accounts_dep.oper (vid, naimen, i_id, cena_new)
SELECT k.id, k.naimen, x.id, 0
  FROM (SELECT p.no, p.id, k.no AS kno,
               row_number() OVER (PARTITION BY p.no ORDER BY pg_temp.r(p.no, 100 + k.no)) AS rn
          FROM t_prod p CROSS JOIN t_kind k) x
  JOIN t_kind k ON k.no = x.kno
 WHERE x.rn <= 6
 ORDER BY x.no, k.no;

CREATE TEMP TABLE t_oper AS
SELECT o.id AS oid, k.no AS kno, o.i_id, k.painting,
       round((k.price * p.size_k)::numeric, 2)::double precision AS price,
       greatest(5, round(k.norma / p.size_k))::int AS norma,
       row_number() OVER (PARTITION BY k.no ORDER BY o.id) AS pick
  FROM accounts_dep.oper o
  JOIN t_kind k ON k.id = o.vid
  JOIN t_prod p ON p.id = o.i_id;
CREATE INDEX ON t_oper (kno, pick);
CREATE TEMP TABLE t_kind_ops AS SELECT kno, count(*) AS n FROM t_oper GROUP BY kno;

INSERT INTO accounts_dep.norm (o_id, norma, price, prize)
SELECT t.oid, round(t.norma * (1 - 0.2 * (n.k - 1)))::int,
       round((t.price * (1 + 0.08 * (n.k - 1)))::numeric, 2)::double precision, (n.k - 1) * 5
  FROM t_oper t
  JOIN LATERAL generate_series(1, 1 + t.oid % 3) AS n(k) ON true
 ORDER BY t.oid, n.k DESC;

------------------------------------------------------------------------------
-- Workers
------------------------------------------------------------------------------

-- crew 1..3 production in that shift; 6 helper of shift sh; 5 painting
-- operator of shift sh; 7 fitter (maintenance), 8 storeman (no log).  b is
-- the worker's number within his block of 400, blk the block's first number
-- less one.  Every fiftieth worker bears the name of the one before him.
CREATE TEMP TABLE t_w AS
SELECT no, b, no - b AS blk,
       (ARRAY['Иванов','Петров','Сидоров','Кузнецов','Смирнов','Попов','Васильев','Соколов','Михайлов','Новиков',
              'Федоров','Морозов','Волков','Алексеев','Лебедев','Семенов','Егоров','Павлов','Козлов','Степанов'])[1 + (nn - 1) % 20]
       || ' ' || substr('АБВГДЕЖЗИКЛМНОПРСТУФХЭЮЯ', 1 + (nn * 7) % 24, 1) || '.'
       || substr('АБВГДЕЖЗИКЛМНОПРСТУФХЭЮЯ', 1 + (nn * 11) % 24, 1) || '. (' || nn || ')' AS fio,
       CASE WHEN b <= 330 THEN 1 + (b - 1) % 3 WHEN b <= 350 THEN 6 WHEN b <= 356 THEN 5
            WHEN b <= 380 THEN 7 ELSE 8 END AS crew,
       CASE WHEN b <= 330 THEN 1 + (b - 1) % 3 WHEN b <= 350 THEN 1 + b % 2 WHEN b <= 356 THEN 1 + b % 3
            ELSE 1 END AS sh,
       1 + floor(pg_temp.r(no, 3) * 30)::int AS k1,
       1 + floor(pg_temp.r(no, 4) * 30)::int AS k2,
       NULL::int AS id
  FROM generate_series(1, :workers) no
 CROSS JOIN LATERAL (SELECT 1 + (no - 1) % 400 AS b, CASE WHEN no % 50 = 0 THEN no - 1 ELSE no END AS nn) x;

INSERT INTO accounts_dep.person (fio, s_staffpos_hl)
SELECT fio, CASE crew WHEN 6 THEN 'Подсобный рабочий' WHEN 5 THEN 'Оператор покрасочной камеры'
                      WHEN 7 THEN 'Слесарь-ремонтник' WHEN 8 THEN 'Кладовщик' ELSE 'Рабочий' END
  FROM t_w ORDER BY no;
UPDATE t_w w SET id = p.id
  FROM (SELECT id, row_number() OVER (ORDER BY id) AS no FROM accounts_dep.person) p
 WHERE p.no = w.no;
CREATE UNIQUE INDEX ON t_w (no);
CREATE UNIQUE INDEX ON t_w (id);

-- Enterprise persons who are no workers: codes that are no number, one that
-- is the number of a worker's id written otherwise (the catalogue's own
-- duplicate of that worker), and none at all.
INSERT INTO cmn_contractor.person (s_code, s_caption)
SELECT c, 'Контрагент ' || k
  FROM (VALUES (1, 'A-17'), (2, '12.5'), (3, NULL), (4, ''),
               (5, ' +' || (SELECT id FROM t_w WHERE no = 5)::text || ' ')) v(k, c)
 ORDER BY k;

------------------------------------------------------------------------------
-- Production log
------------------------------------------------------------------------------

-- dn numbers the days from the first generated one; the hashes take it.
CREATE TEMP TABLE t_days AS
SELECT d::date AS d, extract(isodow FROM d)::int AS dow, (d::date - s.first_day) + 1 AS dn
  FROM t_span s, generate_series(s.first_day, s.end_day - 1, interval '1 day') d;

-- Who works which day: weekdays 93 % of the crews, Saturdays a third of
-- shift 1, Sundays nobody.
CREATE TEMP TABLE t_att AS
SELECT w.no, w.id AS w_id, w.sh AS smena, dd.d, dd.dow, dd.dn,
       2 + floor(pg_temp.r(w.no * 1000 + dd.dn, 5) * 4)::int AS npos,
       CASE WHEN dd.dow = 6 THEN 6 ELSE (ARRAY[8,8,8,8,8,7,9,10,11])[1 + floor(pg_temp.r(w.no * 1000 + dd.dn, 6) * 9)::int] END AS total
  FROM t_w w CROSS JOIN t_days dd
 WHERE w.crew IN (1, 2, 3)
   AND ((dd.dow <= 5 AND pg_temp.r(w.no * 1000 + dd.dn, 7) < 0.93)
        OR (dd.dow = 6 AND w.sh = 1 AND pg_temp.r(w.no * 1000 + dd.dn, 7) < 0.35));

-- Overtime: about 60 of the day crews stay on after a weekday.
INSERT INTO t_att
SELECT w.no, w.id, 4, dd.d, dd.dow, dd.dn, 1, 2 + floor(pg_temp.r(w.no * 1000 + dd.dn, 8) * 3)::int
  FROM t_w w CROSS JOIN t_days dd
 WHERE w.crew IN (1, 2) AND dd.dow <= 5 AND pg_temp.r(w.no * 1000 + dd.dn, 9) < 0.45;

CREATE TEMP TABLE t_pos AS
SELECT a.*, k.j,
       CASE WHEN k.j < a.npos THEN a.total / a.npos ELSE a.total - (a.npos - 1) * (a.total / a.npos) END AS hours,
       CASE WHEN pg_temp.r((a.no * 1000 + a.dn) * 10 + k.j, 10) < 0.5 THEN w.k1 ELSE w.k2 END AS kno,
       pg_temp.r((a.no * 1000 + a.dn) * 10 + k.j + a.smena * 100000, 11) AS rpick,
       pg_temp.r((a.no * 1000 + a.dn) * 10 + k.j + a.smena * 100000, 12) AS rq,
       pg_temp.r((a.no * 1000 + a.dn) * 10 + k.j + a.smena * 100000, 13) AS rmark
  FROM t_att a
  JOIN t_w w ON w.no = a.no
  JOIN LATERAL generate_series(1, a.npos) AS k(j) ON true;

-- The log is made in t_smena and t_fatigue first and written to the shop's
-- tables in the order of its days at the end, as a shop's log grows.
CREATE TEMP SEQUENCE t_smena_id;
CREATE TEMP TABLE t_smena (LIKE accounts_dep.smena INCLUDING DEFAULTS);
ALTER TABLE t_smena ALTER COLUMN id SET DEFAULT nextval('t_smena_id');
CREATE TEMP TABLE t_fatigue (LIKE accounts_dep.fatigue INCLUDING DEFAULTS);
ALTER TABLE t_fatigue ALTER COLUMN id SET DEFAULT nextval('t_smena_id');

INSERT INTO t_smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "time",
                                vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
SELECT DISTINCT ON (p.w_id, o.oid, o.i_id, p.d, p.smena, colour)
       p.w_id, o.i_id, o.oid,
       round((o.price * CASE WHEN p.dow >= 6 THEN 2.0 ELSE 1.0 END
                      * CASE p.smena WHEN 3 THEN 1.2 WHEN 4 THEN 1.5 ELSE 1.0 END)::numeric, 4)::double precision,
       q.qty, CASE WHEN p.rq < 0.15 THEN least(q.qty, 1 + floor(p.rq * 20)::int) ELSE 0 END,
       p.d, p.smena, colour, CASE WHEN p.rmark > 0.995 THEN 0 ELSE p.hours END,
       p.d + CASE p.smena WHEN 1 THEN time '15:40' WHEN 2 THEN time '23:45' WHEN 3 THEN time '07:50' + interval '1 day'
                          ELSE time '19:20' END + make_interval(mins => p.j),
       CASE WHEN p.rmark < 0.70 THEN 'ok' WHEN p.rmark < 0.95 THEN 'да' ELSE 'no' END,
       0, 0, 0, 0, 0, 0
  FROM t_pos p
  JOIN t_kind_ops ko ON ko.kno = p.kno
  JOIN t_oper o ON o.kno = p.kno AND o.pick = 1 + floor(p.rpick * ko.n)::int
  CROSS JOIN LATERAL (SELECT greatest(1, round(o.norma * p.hours / 8.0 * (0.85 + p.rq * 0.3)))::int AS qty,
                             CASE WHEN NOT o.painting THEN 0
                                  WHEN p.rq < 0.25 THEN 1
                                  ELSE (ARRAY[9016, 7024, 3005, 5005, 9005, 8017, 1015, 6005])[1 + floor(p.rmark * 8)::int]
                             END AS colour) q
 ORDER BY p.w_id, o.oid, o.i_id, p.d, p.smena, colour;
CREATE INDEX ON t_smena (w_id, data);

-- Helper rows: a helper of the shift on about one in fourteen positions of
-- the day shifts, paid 70 % of the position's hourly earnings.
INSERT INTO t_smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "time",
                                vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
SELECT h.id, s.i_id, 7779,
       round(round((s.cena * 0.7 * (s.kol_vo - s.brak) / s."time")::numeric, 2) * (2 + s.id % 3), 2)::double precision,
       1, 0, s.data, s.smena, s.color, 2 + s.id % 3, s.vvod + interval '5 minutes', s.ok, 0, 0, 0, 0, 0, 0
  FROM t_smena s
  JOIN t_w pw ON pw.id = s.w_id
  JOIN t_w h ON h.crew = 6 AND h.sh = s.smena AND h.no = pw.blk + 332 - (s.smena - 1) + (s.id % 10) * 2
 WHERE s.smena IN (1, 2) AND s."time" > 0 AND extract(isodow FROM s.data) <= 5
   AND pg_temp.r(s.id, 14) < 0.07;

-- The painting operators of the first block: one row a day per shift 1..3,
-- 120 % of the painting groups' hourly earnings.
INSERT INTO t_smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "time",
                                vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
SELECT op.id, 7780, 7780, round((g.f_summ * 1.2 / g.t_time * 8)::numeric, 2)::double precision, 1, 0, g.data, g.smena,
       7780, 8, g.data + time '16:10', 'no', 0, 0, 0, 0, 0, 0
  FROM (SELECT s.data, s.smena, sum(s.cena * (s.kol_vo - s.brak)) AS f_summ, sum(s."time") AS t_time
          FROM t_smena s
          JOIN accounts_dep.oper o ON o.id = s.o_id
          JOIN accounts_dep.vid_oper v ON v.id = o.vid
         WHERE v.vid LIKE 'ПОКРАСКА%' AND s."time" > 0 AND s.smena IN (1, 2, 3)
         GROUP BY s.data, s.smena) g
  JOIN t_w op ON op.crew = 5 AND op.sh = g.smena AND op.no = 350 + g.smena;

------------------------------------------------------------------------------
-- Hour-paid work: the fitters every weekday, the helpers for the rest of
-- their day, and a day of average piecework now and then in the crews.
------------------------------------------------------------------------------

INSERT INTO t_fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night)
SELECT g.id, 7777, w.id, dd.d, extract(month FROM dd.d), extract(year FROM dd.d), 1, 8,
       150, 0, CASE WHEN w.no % 6 = 0 THEN 1 ELSE 0 END
  FROM t_w w CROSS JOIN t_days dd
  JOIN t_grp g ON g.no = 1 + floor(pg_temp.r(w.no * 1000 + dd.dn, 15) * 20)::int
 WHERE w.crew = 7 AND dd.dow <= 5 AND pg_temp.r(w.no * 1000 + dd.dn, 16) < 0.9;

-- Some fitters come in on a Saturday, now and then for the night.
INSERT INTO t_fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night)
SELECT g.id, 7777, w.id, dd.d, extract(month FROM dd.d), extract(year FROM dd.d), 1, 6,
       300, 1, CASE WHEN pg_temp.r(w.no * 1000 + dd.dn, 21) < 0.3 THEN 1 ELSE 0 END
  FROM t_w w CROSS JOIN t_days dd
  JOIN t_grp g ON g.no = 1 + floor(pg_temp.r(w.no * 1000 + dd.dn, 22) * 20)::int
 WHERE w.crew = 7 AND dd.dow = 6 AND pg_temp.r(w.no * 1000 + dd.dn, 20) < 0.2;

INSERT INTO t_fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night)
SELECT g.id, 7777, w.id, dd.d, extract(month FROM dd.d), extract(year FROM dd.d), 1,
       8 - coalesce((SELECT sum(s."time") FROM t_smena s WHERE s.w_id = w.id AND s.data = dd.d), 0),
       150, 0, 0
  FROM t_w w CROSS JOIN t_days dd
  JOIN t_grp g ON g.no = 1 + floor(pg_temp.r(w.no * 1000 + dd.dn, 17) * 20)::int
 WHERE w.crew = 6 AND dd.dow <= 5
   AND coalesce((SELECT sum(s."time") FROM t_smena s WHERE s.w_id = w.id AND s.data = dd.d), 0) <= 6;

INSERT INTO t_fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night)
SELECT g.id, 7778, w.id, dd.d, extract(month FROM dd.d), extract(year FROM dd.d), 1, 8,
       180, 0, CASE WHEN w.sh = 3 THEN 1 ELSE 0 END
  FROM t_w w CROSS JOIN t_days dd
  JOIN t_grp g ON g.no = 1 + floor(pg_temp.r(w.no * 1000 + dd.dn, 18) * 20)::int
 WHERE w.crew IN (1, 2, 3) AND w.no % 20 = 7 AND dd.dow <= 5 AND pg_temp.r(w.no * 1000 + dd.dn, 19) < 0.25;

INSERT INTO accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "time",
                                vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
SELECT w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "time",
       vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use
  FROM t_smena ORDER BY data, vvod, id;

INSERT INTO accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night)
SELECT id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night
  FROM t_fatigue ORDER BY d_date, id;

------------------------------------------------------------------------------
-- Timesheet lines, as the month rebuilds write them
------------------------------------------------------------------------------

DO $$
DECLARE
    v_days text;
    v_cols text;
BEGIN
    SELECT string_agg(format('d%s', k), ', ' ORDER BY k),
           string_agg(format('sum(%s) FILTER (WHERE extract(day FROM %s) = %s)', '%1$s', '%2$s', k), ', ' ORDER BY k)
      INTO v_cols, v_days
      FROM generate_series(1, 31) AS k;
    EXECUTE format('INSERT INTO accounts_dep.h_tabel (w_id, month, year, smena, %s) '
                   'SELECT w_id, extract(month FROM data), extract(year FROM data), smena, %s '
                   'FROM accounts_dep.smena GROUP BY w_id, extract(month FROM data), extract(year FROM data), smena '
                   'ORDER BY 3, 2, 4, 1',
                   v_cols, format(v_days, '"time"', 'data'));
    EXECUTE format('INSERT INTO accounts_dep.h_tabel (w_id, month, year, i_type, i_night, id_nom, %s) '
                   'SELECT id_p, i_mnth, i_year, id_o, i_night, id_nom, %s '
                   'FROM accounts_dep.fatigue GROUP BY id_p, i_mnth, i_year, id_o, i_night, id_nom '
                   'ORDER BY 3, 2, 1, 4, 5, 6',
                   v_cols, format(v_days, 'cnt', 'd_date'));
END
$$;

ANALYZE;
