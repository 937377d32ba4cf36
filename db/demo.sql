-- Demo shop, loaded after schema.sql:
--   psql -v ON_ERROR_STOP=1 -d <db> -f db/demo.sql
--
-- A small metalwork shop: 40 workers, 6 nomenclature groups in use (and one
-- withdrawn), 30 products, 15 kinds of operations, about 165 priced
-- operations, and the production log of the previous and the current month up
-- to today in all four shifts, with painting (colours and primer), helper
-- rows, painting-operator rows, maintenance and average-piecework records and
-- the timesheet lines that follow from them.  All dates are relative to
-- current_date; the random choices are seeded, so two loads on the same day
-- give the same data.

SET client_min_messages = warning;
SET datestyle = 'ISO, DMY';

------------------------------------------------------------------------------
-- Reference rows of the worker dialog
------------------------------------------------------------------------------

INSERT INTO cmn_department.department (id_branch, s_code, s_caption, s_description, id_parent) VALUES
    (1, '01', 'Цех металлоконструкций',          'Основное производство', NULL),
    (1, '02', 'Участок покраски',                 'Порошковая и жидкая окраска', NULL),
    (1, '03', 'Участок сборки и упаковки',        'Сборка, упаковка, ОТК', NULL),
    (1, '04', 'Механический участок',             'Токарные и фрезерные работы', NULL),
    (1, '05', 'Ремонтно-механическая служба',     'Обслуживание оборудования', NULL),
    (1, '06', 'Склад готовой продукции',          'Приёмка и отгрузка', NULL);

INSERT INTO hrms_staffpos.staffpos (id_department, s_code, s_caption, d_begin, d_end, s_description)
SELECT d.id, v.code, v.caption, date '2015-01-01', NULL, v.descr
  FROM (VALUES
        ('01', '101', 'Резчик металла',              'Резка листа и профиля'),
        ('01', '102', 'Гибщик',                      'Гибка на листогибе'),
        ('01', '103', 'Штамповщик',                  'Работа на прессах'),
        ('01', '104', 'Сварщик',                     'Полуавтоматическая сварка'),
        ('01', '105', 'Шлифовщик',                   'Зачистка и шлифовка'),
        ('02', '201', 'Маляр',                       'Окраска изделий'),
        ('02', '202', 'Оператор покрасочной камеры', 'Обслуживание камеры и печи'),
        ('03', '301', 'Слесарь-сборщик',             'Сборка изделий'),
        ('03', '302', 'Упаковщик',                   'Упаковка готовой продукции'),
        ('03', '303', 'Контролер ОТК',               'Приёмочный контроль'),
        ('04', '401', 'Токарь',                      'Токарные работы'),
        ('04', '402', 'Фрезеровщик',                 'Фрезерные работы'),
        ('05', '501', 'Слесарь-ремонтник',           'Ремонт оборудования'),
        ('05', '502', 'Подсобный рабочий',           'Вспомогательные работы'),
        ('06', '601', 'Кладовщик',                   'Учёт на складе')
       ) AS v(dep, code, caption, descr)
  JOIN cmn_department.department d ON d.s_code = v.dep;

INSERT INTO adm_role.roles (s_name, s_caption, d_begin, d_end, b_active) VALUES
    ('worker',      'Рабочий',          date '2015-01-01', NULL, 1),
    ('foreman',     'Мастер смены',     date '2015-01-01', NULL, 1),
    ('storekeeper', 'Кладовщик',        date '2015-01-01', NULL, 1),
    ('analyst',     'Экономист',        date '2015-01-01', NULL, 1),
    ('admin',       'Администратор',    date '2015-01-01', NULL, 1),
    ('guest',       'Гость',            date '2015-01-01', date '2019-12-31', 0);

------------------------------------------------------------------------------
-- Nomenclature groups and products
------------------------------------------------------------------------------

CREATE TEMP TABLE t_grp (no int PRIMARY KEY, caption text, id numeric);

INSERT INTO t_grp (no, caption) VALUES
    (1, 'Металлоконструкции'),
    (2, 'Кронштейны'),
    (3, 'Профили'),
    (4, 'Стеллажи'),
    (5, 'Ограждения'),
    (6, 'Корпуса шкафов');

-- Inserted the way the client inserts a group: caption and flag only.
INSERT INTO cmn_classifier.item (s_caption, b_excluded)
SELECT caption, 0 FROM t_grp ORDER BY no;
INSERT INTO cmn_classifier.item (s_caption, b_excluded) VALUES ('Снято с производства', 1);

UPDATE t_grp g SET id = i.id FROM cmn_classifier.item i WHERE i.s_caption = g.caption AND i.id_level = 2;

CREATE TEMP TABLE t_prod (no int PRIMARY KEY, grp int, marka text, massa numeric, size_k numeric, id numeric);

INSERT INTO t_prod (no, grp, marka, massa, size_k) VALUES
    ( 1, 1, 'Балка БМ-200',                 1.000000, 2.20),
    ( 2, 1, 'Рама РМ-1200',                 0.500000, 1.80),
    ( 3, 1, 'Ферма ФС-6',                   1.000000, 2.50),
    ( 4, 1, 'Опора ОП-3',                   0.250000, 1.10),
    ( 5, 1, 'Площадка ПЛ-1500',             1.000000, 2.00),
    ( 6, 2, 'Кронштейн КР-40',              0.020000, 0.45),
    ( 7, 2, 'Кронштейн КР-60',              0.025000, 0.55),
    ( 8, 2, 'Кронштейн угловой КУ-25',      0.010000, 0.35),
    ( 9, 2, 'Кронштейн настенный КН-100',   0.040000, 0.70),
    (10, 2, 'Держатель ДТ-32',              0.012500, 0.40),
    (11, 3, 'Профиль П-60х27',              0.050000, 0.50),
    (12, 3, 'Профиль ПН-28х27',             0.050000, 0.45),
    (13, 3, 'Профиль угловой ПУ-31х31',     0.033333, 0.40),
    (14, 3, 'Профиль Z-образный Z-40',      0.066667, 0.60),
    (15, 3, 'Профиль омега ПО-25',          0.040000, 0.50),
    (16, 4, 'Стойка СТ-2000',               0.100000, 1.00),
    (17, 4, 'Полка ПС-1000х400',            0.200000, 0.90),
    (18, 4, 'Стеллаж СТМ-1800',             1.000000, 2.40),
    (19, 4, 'Связь диагональная СД-900',    0.050000, 0.60),
    (20, 4, 'Траверса ТР-1500',             0.100000, 0.80),
    (21, 5, 'Секция ограждения СО-2500',    0.500000, 1.90),
    (22, 5, 'Столб ограждения СТО-60',      0.125000, 0.90),
    (23, 5, 'Калитка КЛ-1000',              1.000000, 2.10),
    (24, 5, 'Ворота ВР-3000',               2.000000, 3.00),
    (25, 5, 'Перила ПР-1200',               0.250000, 1.20),
    (26, 6, 'Корпус ШР-600',                1.000000, 2.30),
    (27, 6, 'Корпус ШУ-800',                1.000000, 2.70),
    (28, 6, 'Дверь шкафа ДШ-600',           0.500000, 1.30),
    (29, 6, 'Панель монтажная ПМ-500',      0.200000, 0.80),
    (30, 6, 'Крышка КШ-400',                0.100000, 0.60);

-- Inserted the way the client inserts a product.
INSERT INTO cmn_gds_and_srv.gds_and_srv (s_caption, s_description, id_msm_bs, massa, id_class_item)
SELECT p.marka, '', 6, p.massa, g.id
  FROM t_prod p JOIN t_grp g ON g.no = p.grp
 ORDER BY p.no;

UPDATE t_prod p SET id = g.id FROM cmn_gds_and_srv.gds_and_srv g WHERE g.s_caption = p.marka;

------------------------------------------------------------------------------
-- Kinds of operations, priced operations and norms
------------------------------------------------------------------------------

-- naimen: the stage the kind is priced at (1 blanks, 0 finished product);
-- price and norma: the piece price and the shift norm of a product of size 1.
CREATE TEMP TABLE t_kind (code text PRIMARY KEY, no int, vid text, naimen int,
                          price numeric, norma int, painting boolean, id int);

INSERT INTO t_kind (code, no, vid, naimen, price, norma, painting) VALUES
    ('cut',   1, 'Резка металла',        1,  3.20, 420, false),
    ('bend',  2, 'Гибка',                1,  2.80, 380, false),
    ('stamp', 3, 'Штамповка',            1,  1.90, 650, false),
    ('drill', 4, 'Сверловка',            1,  1.50, 520, false),
    ('weld',  5, 'Сварка',               0, 12.50,  70, false),
    ('clean', 6, 'Зачистка швов',        0,  4.10, 210, false),
    ('grind', 7, 'Шлифовка',             0,  5.30, 160, false),
    ('turn',  8, 'Токарная обработка',   1,  9.80,  90, false),
    ('mill',  9, 'Фрезеровка',           1, 11.40,  80, false),
    ('ppow', 10, 'ПОКРАСКА ПОРОШКОВАЯ',  0,  6.70, 240, true),
    ('penam',11, 'ПОКРАСКА ЭМАЛЬЮ',      0,  8.20, 180, true),
    ('touch',12, 'Подкраска сколов',     0,  3.60, 300, true),
    ('asm',  13, 'Сборка',               0, 15.00,  55, false),
    ('pack', 14, 'Упаковка',             0,  1.20, 900, false),
    ('qc',   15, 'Контроль ОТК',         0,  0.90,1200, false);

INSERT INTO accounts_dep.vid_oper (vid) SELECT vid FROM t_kind ORDER BY no;
UPDATE t_kind k SET id = v.id FROM accounts_dep.vid_oper v WHERE v.vid = k.vid;

-- Which kinds each group's products go through.
CREATE TEMP TABLE t_route (grp int, code text);
INSERT INTO t_route (grp, code)
SELECT g, unnest(r) FROM (VALUES
    (1, ARRAY['cut','weld','clean','ppow','pack']),
    (2, ARRAY['cut','stamp','bend','ppow','pack']),
    (3, ARRAY['cut','bend','drill','penam']),
    (4, ARRAY['cut','bend','weld','ppow','asm','pack']),
    (5, ARRAY['cut','weld','grind','penam','touch']),
    (6, ARRAY['cut','stamp','mill','turn','weld','ppow','asm','qc'])
) AS v(g, r);

-- Priced operations with their base price and norm (the demo log prices
-- positions from them).
CREATE TEMP TABLE t_oper (oid int PRIMARY KEY, code text, i_id numeric, naimen int,
                          price double precision, norma int, painting boolean, grp int,
                          pick int);

INSERT INTO accounts_dep.oper (vid, naimen, i_id, cena_new)
SELECT k.id, k.naimen, p.id, 0
  FROM t_prod p
  JOIN t_route r ON r.grp = p.grp
  JOIN t_kind k ON k.code = r.code
 ORDER BY p.no, k.no;

INSERT INTO t_oper (oid, code, i_id, naimen, price, norma, painting, grp)
SELECT o.id, k.code, o.i_id, o.naimen,
       round(k.price * p.size_k, 2)::double precision,
       greatest(5, round(k.norma / p.size_k))::int,
       k.painting, p.grp
  FROM accounts_dep.oper o
  JOIN t_kind k ON k.id = o.vid
  JOIN t_prod p ON p.id = o.i_id;

-- Numbering of the operations of one kind, for picking one at random.
UPDATE t_oper t SET pick = x.rn
  FROM (SELECT oid, row_number() OVER (PARTITION BY code ORDER BY oid) AS rn FROM t_oper) x
 WHERE x.oid = t.oid;

-- One to three norms: a higher norm at a slightly lower piece price, so the
-- base (lowest) price is that of the highest norm.
INSERT INTO accounts_dep.norm (o_id, norma, price, prize)
SELECT t.oid,
       round(t.norma * (1 - 0.2 * (n.k - 1)))::int,
       round((t.price * (1 + 0.08 * (n.k - 1)))::numeric, 2)::double precision,
       (n.k - 1) * 5
  FROM t_oper t
  JOIN LATERAL generate_series(1, 1 + t.oid % 3) AS n(k) ON true
 ORDER BY t.oid, n.k DESC;

-- The price the enterprise keeps with each operation, which the price list's
-- spreadsheet export shows: the base price (that of the highest norm).
UPDATE accounts_dep.oper o SET cena_new = n.price
  FROM (SELECT o_id, min(price)::numeric AS price FROM accounts_dep.norm GROUP BY o_id) n
 WHERE n.o_id = o.id AND o.id IN (SELECT oid FROM t_oper);

------------------------------------------------------------------------------
-- Workers
------------------------------------------------------------------------------

-- crew 1..3: production in that shift; 5: painting operator of shift `sh`;
-- 6: helper of shift `sh`; 7: maintenance fitter.
CREATE TEMP TABLE t_w (no int PRIMARY KEY, fio text, pos text, crew int, sh int,
                       trade text[], id int);

INSERT INTO t_w (no, fio, pos, crew, sh, trade) VALUES
    ( 1, 'Иванов А.П.',     'Резчик металла',              1, 1, ARRAY['cut','drill']),
    ( 2, 'Петров В.С.',     'Слесарь-сборщик',             1, 1, ARRAY['asm','drill']),
    ( 3, 'Сидоров Н.К.',    'Сварщик',                     1, 1, ARRAY['weld','clean']),
    ( 4, 'Кузнецов Д.А.',   'Маляр',                       1, 1, ARRAY['ppow','penam']),
    ( 5, 'Смирнов О.В.',    'Маляр',                       1, 1, ARRAY['ppow','touch']),
    ( 6, 'Попов С.Н.',      'Гибщик',                      1, 1, ARRAY['bend','cut']),
    ( 7, 'Васильев Е.М.',   'Штамповщик',                  1, 1, ARRAY['stamp','bend']),
    ( 8, 'Соколов И.Г.',    'Сварщик',                     1, 1, ARRAY['weld','grind']),
    ( 9, 'Михайлов А.Ю.',   'Шлифовщик',                   1, 1, ARRAY['grind','clean']),
    (10, 'Новиков П.Р.',    'Токарь',                      1, 1, ARRAY['turn','drill']),
    (11, 'Федоров К.Л.',    'Фрезеровщик',                 1, 1, ARRAY['mill','turn']),
    (12, 'Морозов Г.Е.',    'Упаковщик',                   1, 1, ARRAY['pack']),
    (13, 'Волков Р.Т.',     'Слесарь-сборщик',             1, 1, ARRAY['asm','pack']),
    (14, 'Алексеев В.В.',   'Контролер ОТК',               1, 1, ARRAY['qc','pack']),
    (15, 'Лебедев М.А.',    'Резчик металла',              2, 2, ARRAY['cut','bend']),
    (16, 'Семенов Ю.Б.',    'Сварщик',                     2, 2, ARRAY['weld','clean']),
    (17, 'Егоров Т.С.',     'Сварщик',                     2, 2, ARRAY['weld']),
    (18, 'Павлов Л.Д.',     'Маляр',                       2, 2, ARRAY['ppow','penam']),
    (19, 'Козлов А.А.',     'Маляр',                       2, 2, ARRAY['penam','touch','ppow']),
    (20, 'Степанов Б.Н.',   'Штамповщик',                  2, 2, ARRAY['stamp','drill']),
    (21, 'Николаев Ф.И.',   'Слесарь-сборщик',             2, 2, ARRAY['asm']),
    (22, 'Орлов В.П.',      'Гибщик',                      2, 2, ARRAY['bend','stamp']),
    (23, 'Андреев С.С.',    'Упаковщик',                   2, 2, ARRAY['pack','qc']),
    (24, 'Макаров Е.К.',    'Шлифовщик',                   2, 2, ARRAY['grind','clean']),
    (25, 'Никитин Г.О.',    'Фрезеровщик',                 2, 2, ARRAY['mill','drill']),
    (26, 'Захаров Я.М.',    'Токарь',                      2, 2, ARRAY['turn']),
    (27, 'Зайцев Д.В.',     'Резчик металла',              3, 3, ARRAY['cut']),
    (28, 'Соловьев А.Н.',   'Сварщик',                     3, 3, ARRAY['weld','clean']),
    (29, 'Борисов П.П.',    'Штамповщик',                  3, 3, ARRAY['stamp','bend']),
    (30, 'Яковлев И.С.',    'Маляр',                       3, 3, ARRAY['ppow','penam']),
    (31, 'Григорьев Н.А.',  'Маляр',                       3, 3, ARRAY['ppow','touch']),
    (32, 'Романов К.В.',    'Слесарь-сборщик',             3, 3, ARRAY['asm','pack']),
    (33, 'Воробьев М.Е.',   'Упаковщик',                   3, 3, ARRAY['pack']),
    (34, 'Сергеев О.Л.',    'Токарь',                      3, 3, ARRAY['turn','mill']),
    (35, 'Кириллов В.А.',   'Оператор покрасочной камеры', 5, 1, NULL),
    (36, 'Фролов Д.С.',     'Оператор покрасочной камеры', 5, 2, NULL),
    (37, 'Гусев Р.А.',      'Подсобный рабочий',           6, 1, NULL),
    (38, 'Тихонов С.В.',    'Подсобный рабочий',           6, 2, NULL),
    (39, 'Белов А.И.',      'Подсобный рабочий',           6, 1, NULL),
    (40, 'Комаров Н.Н.',    'Слесарь-ремонтник',           7, 1, NULL);

-- Inserted the way the client inserts a worker; the enterprise person follows.
INSERT INTO accounts_dep.person (fio, s_staffpos_hl) SELECT fio, pos FROM t_w ORDER BY no;
UPDATE t_w w SET id = p.id FROM accounts_dep.person p WHERE p.fio = w.fio;

-- Enterprise persons who are not workers of the shop.
INSERT INTO cmn_contractor.person (id, s_code, s_caption)
SELECT n.id, n.id::text, n.caption
  FROM (SELECT nextval('cmn_contractor.person_id_seq') AS id, caption
          FROM (VALUES (1, 'Лаптев Игорь Семенович'),
                       (2, 'Корнилова Ирина Павловна'),
                       (3, 'Шубин Олег Викторович')) AS v(k, caption)
         ORDER BY k) n;

------------------------------------------------------------------------------
-- Production log and hour-paid work
------------------------------------------------------------------------------

-- One production position priced like the position dialog prices it.
-- Returns the new row's id, or NULL when the same position already exists.
CREATE FUNCTION pg_temp.demo_position(p_w int, p_code text, p_day date, p_shift int,
                                      p_hours int, p_dayoff boolean, p_mark text)
RETURNS int LANGUAGE plpgsql AS $$
DECLARE
    o       record;
    n       int;
    v_color int := 0;
    v_qty   int;
    v_brak  int := 0;
    v_cena  double precision;
    v_id    int;
    v_vvod  timestamp;
BEGIN
    SELECT count(*) INTO n FROM t_oper WHERE code = p_code;
    n := 1 + floor(random() * n)::int;
    SELECT * INTO STRICT o FROM t_oper WHERE code = p_code AND pick = n;

    IF o.painting THEN
        IF random() < 0.25 THEN
            v_color := 1;   -- primer
        ELSE
            v_color := (ARRAY[9016, 7024, 3005, 5005, 9005, 8017, 1015, 6005])[1 + floor(random() * 8)::int];
        END IF;
    END IF;

    v_qty := greatest(1, round(o.norma * p_hours / 8.0 * (0.85 + random() * 0.3)))::int;
    IF random() < 0.15 THEN
        v_brak := least(v_qty - 1, 1 + floor(random() * greatest(1, v_qty * 0.03))::int);
        v_brak := greatest(v_brak, 0);
    END IF;

    v_cena := o.price;
    IF p_dayoff THEN
        v_cena := v_cena * 2.0;
    END IF;
    IF p_shift = 3 THEN
        v_cena := v_cena * 1.2;
    ELSIF p_shift = 4 THEN
        v_cena := v_cena * 1.5;
    END IF;
    v_cena := round(v_cena::numeric, 4)::double precision;

    IF EXISTS (SELECT 1 FROM accounts_dep.smena
                WHERE w_id = p_w AND o_id = o.oid AND i_id = o.i_id AND data = p_day
                  AND smena = p_shift AND color = v_color) THEN
        RETURN NULL;
    END IF;

    v_vvod := p_day + CASE p_shift WHEN 1 THEN time '15:40' WHEN 2 THEN time '23:45'
                                   WHEN 3 THEN time '07:50' + interval '1 day'
                                   ELSE time '19:20' END
                    + make_interval(mins => floor(random() * 15)::int);

    INSERT INTO accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "time",
                                    vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
    VALUES (p_w, o.i_id, o.oid, v_cena, v_qty, v_brak, p_day, p_shift, v_color, p_hours,
            v_vvod, p_mark, 0, 0, 0, 0, 0, 0)
    RETURNING id INTO v_id;
    RETURN v_id;
END
$$;

CREATE FUNCTION pg_temp.demo_mark(p_day date) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    r double precision := random();
BEGIN
    IF p_day < current_date - 2 THEN
        RETURN CASE WHEN r < 0.70 THEN 'ok' WHEN r < 0.96 THEN 'да' ELSE 'no' END;
    END IF;
    RETURN CASE WHEN r < 0.25 THEN 'ok' ELSE 'no' END;
END
$$;

-- A record of hour-paid work priced like the work entry dialog prices it.
CREATE FUNCTION pg_temp.demo_fatigue(p_w int, p_kind int, p_day date, p_hours int,
                                     p_dayoff boolean, p_night boolean, p_grp numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_price double precision;
BEGIN
    SELECT min(price) INTO v_price FROM accounts_dep.norm WHERE o_id = p_kind;
    IF p_dayoff THEN v_price := v_price * 2.0; END IF;
    IF p_night THEN v_price := v_price * 1.2; END IF;
    INSERT INTO accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night)
    VALUES (p_grp, p_kind, p_w, p_day, extract(month FROM p_day), extract(year FROM p_day), 1, p_hours,
            round(v_price::numeric, 2), CASE WHEN p_dayoff THEN 1 ELSE 0 END, CASE WHEN p_night THEN 1 ELSE 0 END);
END
$$;

DO $$
DECLARE
    v_first   date := (date_trunc('month', current_date) - interval '1 month')::date;
    v_today   date := current_date;
    d         date;
    v_dow     int;
    v_dayoff  boolean;
    v_works   boolean;
    w         record;
    g         record;
    s         int;
    v_npos    int;
    v_total   int;
    v_left    int;
    v_h       int;
    k         int;
    v_id      int;
    v_pos     record;
    v_helper  int;
    v_hh      int;
    v_used    int;
    v_rate    numeric;
    v_pay     numeric;
    v_optime  int;
    v_groups  numeric[];
    v_forced  int;
    v_ot      int[];
BEGIN
    PERFORM setseed(0.2024);
    SELECT array_agg(id ORDER BY no) INTO v_groups FROM t_grp;

    FOR d IN SELECT generate_series(v_first, v_today, interval '1 day')::date LOOP
        v_dow := extract(isodow FROM d);
        v_dayoff := v_dow >= 6;

        -- Production crews of shifts 1..3.
        FOR s IN 1..3 LOOP
            v_forced := 0;
            FOR w IN SELECT * FROM t_w WHERE crew = s ORDER BY no LOOP
                IF d = v_today AND v_forced < 3 THEN
                    v_works := true;            -- today every shift has work
                    v_forced := v_forced + 1;
                ELSIF v_dayoff THEN
                    v_works := v_dow = 6 AND s = 1 AND random() < 0.35;
                ELSE
                    v_works := random() < 0.9;
                END IF;
                IF NOT v_works THEN
                    CONTINUE;
                END IF;

                -- Now and then a day of average-piecework work instead of positions.
                IF NOT v_dayoff AND d <> v_today AND random() < 0.04 THEN
                    PERFORM pg_temp.demo_fatigue(w.id, 7778, d, 8, false, s = 3,
                                                 v_groups[1 + floor(random() * 6)::int]);
                    CONTINUE;
                END IF;

                v_npos := CASE WHEN random() < 0.4 THEN 1 WHEN random() < 0.7 THEN 2 ELSE 3 END;
                IF v_dayoff THEN
                    v_total := CASE WHEN random() < 0.5 THEN 6 ELSE 8 END;
                ELSE
                    v_total := CASE WHEN random() < 0.75 THEN 8
                                    WHEN random() < 0.5 THEN 7
                                    WHEN random() < 0.7 THEN 9 + floor(random() * 2)::int
                                    ELSE 11 END;
                END IF;
                v_left := v_total;
                FOR k IN 1..v_npos LOOP
                    IF k = v_npos THEN
                        v_h := v_left;
                    ELSE
                        v_h := least(v_left - (v_npos - k), v_total / v_npos + floor(random() * 2)::int);
                    END IF;
                    v_left := v_left - v_h;
                    v_id := pg_temp.demo_position(w.id, w.trade[1 + floor(random() * array_length(w.trade, 1))::int],
                                                  d, s, v_h, v_dayoff, pg_temp.demo_mark(d));
                    IF v_id IS NULL THEN
                        CONTINUE;
                    END IF;

                    -- Helper workers on heavy positions of the day shifts.
                    SELECT sm.*, t.code INTO v_pos
                      FROM accounts_dep.smena sm JOIN t_oper t ON t.oid = sm.o_id WHERE sm.id = v_id;
                    IF s IN (1, 2) AND NOT v_dayoff AND v_pos.code IN ('weld', 'asm', 'ppow')
                       AND random() < 0.15 THEN
                        SELECT id INTO v_helper FROM t_w
                         WHERE crew = 6 AND sh = s
                         ORDER BY no OFFSET floor(random() * (SELECT count(*) FROM t_w WHERE crew = 6 AND sh = s))::int LIMIT 1;
                        SELECT coalesce(sum("time"), 0) INTO v_used FROM accounts_dep.smena
                         WHERE w_id = v_helper AND data = d;
                        v_hh := 2 + floor(random() * 3)::int;
                        IF v_used + v_hh <= 8 THEN
                            v_rate := round((v_pos.cena * 0.7 * (v_pos.kol_vo - v_pos.brak) / v_pos."time")::numeric, 2);
                            v_pay := round(v_rate * v_hh, 2);
                            INSERT INTO accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "time",
                                                            vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
                            VALUES (v_helper, v_pos.i_id, 7779, v_pay, 1, 0, d, s, v_pos.color, v_hh,
                                    v_pos.vvod + interval '5 minutes', pg_temp.demo_mark(d), 0, 0, 0, 0, 0, 0);
                        END IF;
                    END IF;
                END LOOP;
            END LOOP;

            -- The painting operator of the shift is paid from the day's painting groups.
            IF s IN (1, 2) AND (NOT v_dayoff OR d = v_today) THEN
                SELECT id INTO w FROM t_w WHERE crew = 5 AND sh = s;
                v_pay := 0;
                v_optime := 0;
                k := 0;
                FOR g IN
                    SELECT sm.i_id, sm.o_id, sm.color,
                           sum(sm.cena * (sm.kol_vo - sm.brak))::numeric(100,2) AS f_summ,
                           sum(sm."time") AS t_time
                      FROM accounts_dep.smena sm
                      JOIN accounts_dep.oper o ON o.id = sm.o_id
                      JOIN accounts_dep.vid_oper vo ON vo.id = o.vid
                     WHERE sm.data = d AND sm.smena = s AND vo.vid LIKE 'ПОКРАСКА%' AND sm."time" > 0
                     GROUP BY sm.i_id, sm.o_id, sm.color
                     ORDER BY 4 DESC, 1, 2, 3
                     LIMIT 3
                LOOP
                    k := k + 1;
                    v_h := CASE k WHEN 1 THEN 4 ELSE 2 END;
                    v_rate := round(g.f_summ * 1.2 / g.t_time, 2);
                    v_pay := v_pay + v_rate * v_h;
                    v_optime := v_optime + v_h;
                END LOOP;
                IF k > 0 THEN
                    INSERT INTO accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "time",
                                                    vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use)
                    VALUES (w.id, 7780, 7780, round(v_pay, 2), 1, 0, d, s, 7780, v_optime,
                            d + CASE s WHEN 1 THEN time '16:10' ELSE time '23:55' END,
                            pg_temp.demo_mark(d), 0, 0, 0, 0, 0, 0);
                END IF;
            END IF;
        END LOOP;

        -- Overtime: a few workers of the day shifts stay on after their shift.
        IF NOT v_dayoff OR d = v_today THEN
            v_ot := ARRAY[]::int[];
            FOR k IN 1..(CASE WHEN d = v_today THEN 2 ELSE 2 + floor(random() * 3)::int END) LOOP
                SELECT * INTO w FROM t_w
                 WHERE crew IN (1, 2) AND NOT (no = ANY (v_ot))
                 ORDER BY no OFFSET floor(random() * (26 - k))::int LIMIT 1;
                v_ot := v_ot || w.no;
                PERFORM pg_temp.demo_position(w.id, w.trade[1 + floor(random() * array_length(w.trade, 1))::int],
                                              d, 4, 2 + floor(random() * 3)::int, v_dayoff, pg_temp.demo_mark(d));
            END LOOP;
        END IF;

        -- Maintenance work of the fitter: a full day, one or two groups.
        SELECT id INTO w FROM t_w WHERE crew = 7;
        IF NOT v_dayoff OR d = v_today THEN
            IF random() < 0.5 THEN
                PERFORM pg_temp.demo_fatigue(w.id, 7777, d, 8, v_dayoff, false, v_groups[1 + floor(random() * 6)::int]);
            ELSE
                k := 1 + floor(random() * 6)::int;
                PERFORM pg_temp.demo_fatigue(w.id, 7777, d, 4, v_dayoff, false, v_groups[k]);
                PERFORM pg_temp.demo_fatigue(w.id, 7777, d, 4, v_dayoff, false, v_groups[1 + k % 6]);
            END IF;
        ELSIF v_dow = 6 AND random() < 0.5 THEN
            PERFORM pg_temp.demo_fatigue(w.id, 7777, d, 6, true, false, v_groups[1 + floor(random() * 6)::int]);
        END IF;

        -- Helpers spend the rest of their day on maintenance work.
        IF NOT v_dayoff OR d = v_today THEN
            FOR w IN SELECT * FROM t_w WHERE crew = 6 ORDER BY no LOOP
                SELECT coalesce(sum("time"), 0) INTO v_used FROM accounts_dep.smena WHERE w_id = w.id AND data = d;
                IF v_used <= 6 AND random() < 0.85 THEN
                    PERFORM pg_temp.demo_fatigue(w.id, 7777, d, 8 - v_used, v_dayoff, false,
                                                 v_groups[1 + floor(random() * 6)::int]);
                END IF;
            END LOOP;
        END IF;

        -- Night maintenance by the turner of the night shift, now and then.
        IF NOT v_dayoff AND random() < 0.12 THEN
            SELECT id INTO w FROM t_w WHERE no = 34;
            PERFORM pg_temp.demo_fatigue(w.id, 7777, d, 4, false, true, v_groups[1 + floor(random() * 6)::int]);
        END IF;
    END LOOP;
END
$$;

-- Today's later shifts are being entered as they go: nothing was entered
-- after this moment.
UPDATE accounts_dep.smena SET vvod = greatest(data::timestamp, localtimestamp - interval '1 minute')
 WHERE vvod > localtimestamp;

-- Average-piecework prices of both months, computed the way the daily work
-- list computes them.
DO $$
DECLARE
    m date;
    n date;
BEGIN
    FOR m IN SELECT generate_series(date_trunc('month', current_date) - interval '1 month',
                                    date_trunc('month', current_date), interval '1 month')::date LOOP
        n := (m + interval '1 month')::date;
        EXECUTE 'UPDATE accounts_dep.fatigue f SET price=coalesce((select case when coalesce(sum(s.time),0)::numeric(10,2)=0 then 0 else  coalesce(sum((s.kol_vo-s.brak)*((s.cena+s.cena*f.i_night*0.2)*(case when f.i_holiday = 0 then 1 else 2 end)))/sum(time),0)::numeric(10,2) end as price  from accounts_dep.smena s, accounts_dep.izdel gas, accounts_dep.person p where  s.data<''01.'
             || extract(month FROM n) || '.' || extract(year FROM n) || ''' and s.data>=''01.'
             || extract(month FROM m) || '.' || extract(year FROM m)
             || ''' and p.id=s.w_id and p.id=f.id_p group by p.id order by fio),0) where i_mnth = '
             || extract(month FROM m) || ' and i_year = ' || extract(year FROM m) || ' and id_o =7778';
    END LOOP;
END
$$;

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

    -- Piecework lines: per worker, shift and month, the day's hours in that shift.
    EXECUTE format('INSERT INTO accounts_dep.h_tabel (w_id, month, year, smena, %s) '
                   'SELECT w_id, extract(month FROM data), extract(year FROM data), smena, %s '
                   'FROM accounts_dep.smena GROUP BY w_id, extract(month FROM data), extract(year FROM data), smena '
                   'ORDER BY 3, 2, 4, 1',
                   v_cols, format(v_days, '"time"', 'data'));

    -- Hour-paid lines: per worker, kind, night flag, group and month.
    EXECUTE format('INSERT INTO accounts_dep.h_tabel (w_id, month, year, i_type, i_night, id_nom, %s) '
                   'SELECT id_p, i_mnth, i_year, id_o, i_night, id_nom, %s '
                   'FROM accounts_dep.fatigue GROUP BY id_p, i_mnth, i_year, id_o, i_night, id_nom '
                   'ORDER BY 3, 2, 1, 4, 5, 6',
                   v_cols, format(v_days, 'cnt', 'd_date'));
END
$$;

ANALYZE accounts_dep.smena;
ANALYZE accounts_dep.fatigue;
ANALYZE accounts_dep.h_tabel;
ANALYZE accounts_dep.oper;
ANALYZE accounts_dep.norm;
ANALYZE accounts_dep.person;
ANALYZE cmn_contractor.person;
ANALYZE cmn_gds_and_srv.gds_and_srv;
ANALYZE cmn_classifier.item;
