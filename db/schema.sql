-- Database of the production-accounting client.
--
-- Loaded into an empty database by the role that owns it:
--   psql -v ON_ERROR_STOP=1 -d <db> -f db/schema.sql
--
-- The client owns the schema accounts_dep; the other schemas hold the parts of
-- the enterprise catalogues (persons, classifier, goods, staff positions,
-- departments, roles) that the client reads and writes.
--
-- Worker ids: accounts_dep.person.id is the id of the same person in
-- cmn_contractor.person.  Triggers on accounts_dep.person keep the enterprise
-- person in step (same id, s_caption = fio, s_code = the id as text).  Deleting
-- a worker keeps his enterprise person, so his old log, timesheet and report
-- rows stay visible.
--
-- Reserved rows 7777..7780 (maintenance work, average piecework, helper work,
-- painting operator) are created at the end of this file and cannot be
-- deleted.  Every sequence starts at 10000, above them.

SET client_min_messages = warning;
SET datestyle = 'ISO, DMY';

-- Dates written into SQL text as 01.3.2024 are read day first by every session.
DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET datestyle = ''ISO, DMY''', current_database());
END
$$;

CREATE SCHEMA accounts_dep;
CREATE SCHEMA cmn_contractor;
CREATE SCHEMA cmn_classifier;
CREATE SCHEMA cmn_gds_and_srv;
CREATE SCHEMA hrms_staffpos;
CREATE SCHEMA cmn_department;
CREATE SCHEMA adm_role;

-- Domains the statements cast to (unqualified, so they live in public).
CREATE DOMAIN public.t_id      AS numeric(15,0);
CREATE DOMAIN public.t_integer AS integer;
CREATE DOMAIN public.t_money   AS numeric(15,2);

------------------------------------------------------------------------------
-- Enterprise catalogues
------------------------------------------------------------------------------

CREATE SEQUENCE cmn_contractor.person_id_seq START WITH 10000;

CREATE TABLE cmn_contractor.person (
    id          numeric(15,0) PRIMARY KEY DEFAULT nextval('cmn_contractor.person_id_seq'),
    -- The enterprise's own code of the person; for a worker it is his id as
    -- text. Other programs may write any code ("A-17"): the client's joins
    -- compare it as a number only when it is one.
    s_code      varchar(50),
    s_caption   varchar(254),
    s_description varchar(1000),
    d_create    timestamp DEFAULT now()
);
ALTER SEQUENCE cmn_contractor.person_id_seq OWNED BY cmn_contractor.person.id;
CREATE INDEX person_s_code_idx ON cmn_contractor.person (s_code);

CREATE TABLE cmn_classifier.classifier (
    id          numeric(15,0) PRIMARY KEY,
    s_code      varchar(50),
    s_caption   varchar(254)
);

CREATE SEQUENCE cmn_classifier.item_id_seq START WITH 10000;

CREATE TABLE cmn_classifier.item (
    id              numeric(15,0) PRIMARY KEY DEFAULT nextval('cmn_classifier.item_id_seq'),
    id_classifier   numeric(15,0),
    id_level        numeric,
    s_code          varchar(50),
    s_caption       varchar(254),
    s_description   varchar(1000),
    d_excluded_date date,
    id_parent       numeric(15,0),
    b_excluded      integer DEFAULT 0
);
ALTER SEQUENCE cmn_classifier.item_id_seq OWNED BY cmn_classifier.item.id;
CREATE INDEX item_level_idx ON cmn_classifier.item (id_level);

-- The nomenclature groups are the level-2 items of classifier 1 under its
-- root item 1.  The client inserts a new group with only its caption and the
-- excluded flag; it gets its place in the classifier here.
CREATE FUNCTION cmn_classifier.item_defaults() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.id_level IS NULL THEN
        NEW.id_level := 2;
    END IF;
    IF NEW.id_classifier IS NULL THEN
        NEW.id_classifier := 1;
    END IF;
    IF NEW.id_parent IS NULL AND NEW.id_level = 2 THEN
        NEW.id_parent := 1;
    END IF;
    IF NEW.b_excluded = 1 AND NEW.d_excluded_date IS NULL THEN
        NEW.d_excluded_date := current_date;
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER item_defaults BEFORE INSERT ON cmn_classifier.item
    FOR EACH ROW EXECUTE FUNCTION cmn_classifier.item_defaults();

CREATE SEQUENCE cmn_gds_and_srv.gds_and_srv_id_seq START WITH 10000;

CREATE TABLE cmn_gds_and_srv.gds_and_srv (
    id              numeric(15,0) PRIMARY KEY DEFAULT nextval('cmn_gds_and_srv.gds_and_srv_id_seq'),
    s_caption       varchar(254),
    s_description   varchar(1000) DEFAULT '',
    id_msm_bs       numeric(15,0),
    massa           numeric(28,6),
    id_class_item   numeric(15,0)
);
ALTER SEQUENCE cmn_gds_and_srv.gds_and_srv_id_seq OWNED BY cmn_gds_and_srv.gds_and_srv.id;
CREATE INDEX gds_and_srv_class_item_idx ON cmn_gds_and_srv.gds_and_srv (id_class_item);

CREATE SEQUENCE cmn_department.department_id_seq START WITH 10000;

CREATE TABLE cmn_department.department (
    id              numeric(15,0) PRIMARY KEY DEFAULT nextval('cmn_department.department_id_seq'),
    id_branch       numeric(15,0),
    s_code          varchar(50),
    s_caption       varchar(254),
    s_description   varchar(1000),
    id_parent       numeric(15,0)
);
ALTER SEQUENCE cmn_department.department_id_seq OWNED BY cmn_department.department.id;

CREATE SEQUENCE hrms_staffpos.staffpos_id_seq START WITH 10000;

CREATE TABLE hrms_staffpos.staffpos (
    id              numeric(15,0) PRIMARY KEY DEFAULT nextval('hrms_staffpos.staffpos_id_seq'),
    id_department   numeric(15,0),
    s_code          varchar(50),
    s_caption       varchar(254),
    d_begin         date,
    d_end           date,
    s_description   varchar(1000)
);
ALTER SEQUENCE hrms_staffpos.staffpos_id_seq OWNED BY hrms_staffpos.staffpos.id;

CREATE SEQUENCE adm_role.roles_id_seq START WITH 10000;

CREATE TABLE adm_role.roles (
    id              numeric(15,0) PRIMARY KEY DEFAULT nextval('adm_role.roles_id_seq'),
    s_name          varchar(100),
    s_caption       varchar(254),
    d_begin         date,
    d_end           date,
    b_active        integer DEFAULT 1
);
ALTER SEQUENCE adm_role.roles_id_seq OWNED BY adm_role.roles.id;

------------------------------------------------------------------------------
-- Production accounting
------------------------------------------------------------------------------

-- Build stamp of the newest client; the program works on the first row.
CREATE TABLE accounts_dep.ver (
    d       integer,
    t       integer,
    delim   varchar(255) DEFAULT ''
);

-- Workers.  A worker takes his id from the enterprise person sequence, so it
-- never collides with a person created by the enterprise system.
CREATE TABLE accounts_dep.person (
    id              integer PRIMARY KEY DEFAULT nextval('cmn_contractor.person_id_seq'),
    fio             varchar(254),
    s_staffpos_hl   varchar(254)
);
CREATE INDEX person_fio_idx ON accounts_dep.person (fio);

CREATE FUNCTION accounts_dep.person_to_contractor() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO cmn_contractor.person (id, s_code, s_caption)
        VALUES (NEW.id, NEW.id::text, NEW.fio)
        ON CONFLICT (id) DO UPDATE
            SET s_code = EXCLUDED.s_code, s_caption = EXCLUDED.s_caption;
    ELSIF TG_OP = 'UPDATE' THEN
        IF NEW.id <> OLD.id THEN
            UPDATE cmn_contractor.person
               SET id = NEW.id, s_code = NEW.id::text, s_caption = NEW.fio
             WHERE id = OLD.id;
        ELSE
            UPDATE cmn_contractor.person
               SET s_code = NEW.id::text, s_caption = NEW.fio
             WHERE id = NEW.id;
        END IF;
        IF NOT FOUND THEN
            INSERT INTO cmn_contractor.person (id, s_code, s_caption)
            VALUES (NEW.id, NEW.id::text, NEW.fio)
            ON CONFLICT (id) DO UPDATE
                SET s_code = EXCLUDED.s_code, s_caption = EXCLUDED.s_caption;
        END IF;
    END IF;
    -- A deleted worker keeps his enterprise person: his old rows stay visible.
    RETURN NULL;
END
$$;

CREATE TRIGGER person_to_contractor AFTER INSERT OR UPDATE ON accounts_dep.person
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.person_to_contractor();

-- Kinds of operations.
CREATE SEQUENCE accounts_dep.vid_oper_id_seq START WITH 10000;

CREATE TABLE accounts_dep.vid_oper (
    id      integer PRIMARY KEY DEFAULT nextval('accounts_dep.vid_oper_id_seq'),
    vid     varchar(128)
);
ALTER SEQUENCE accounts_dep.vid_oper_id_seq OWNED BY accounts_dep.vid_oper.id;
CREATE UNIQUE INDEX vid_oper_vid_upper_idx ON accounts_dep.vid_oper (upper(vid));

-- Priced operations: a kind applied to a product at a stage.
CREATE SEQUENCE accounts_dep.oper_id_seq START WITH 10000;

CREATE TABLE accounts_dep.oper (
    id          integer PRIMARY KEY DEFAULT nextval('accounts_dep.oper_id_seq'),
    -- A kind still used by a priced operation cannot be deleted.
    vid         integer REFERENCES accounts_dep.vid_oper (id),
    naimen      smallint DEFAULT 0,
    i_id        integer,
    cena_new    numeric DEFAULT 0
);
ALTER SEQUENCE accounts_dep.oper_id_seq OWNED BY accounts_dep.oper.id;
CREATE INDEX oper_i_id_idx ON accounts_dep.oper (i_id);
CREATE INDEX oper_vid_idx ON accounts_dep.oper (vid);

-- Output norms of a priced operation; they go with their operation.
CREATE SEQUENCE accounts_dep.norm_id_seq START WITH 10000;

CREATE TABLE accounts_dep.norm (
    id      integer PRIMARY KEY DEFAULT nextval('accounts_dep.norm_id_seq'),
    o_id    integer REFERENCES accounts_dep.oper (id) ON DELETE CASCADE,
    norma   integer,
    price   double precision,
    prize   integer DEFAULT 0
);
ALTER SEQUENCE accounts_dep.norm_id_seq OWNED BY accounts_dep.norm.id;
CREATE INDEX norm_o_id_idx ON accounts_dep.norm (o_id);

-- Production log.
CREATE SEQUENCE accounts_dep.smena_id_seq START WITH 10000;

CREATE TABLE accounts_dep.smena (
    id              integer PRIMARY KEY DEFAULT nextval('accounts_dep.smena_id_seq'),
    w_id            integer,
    i_id            integer,
    o_id            integer,
    cena            double precision,
    kol_vo          numeric,
    brak            smallint DEFAULT 0,
    data            date,
    smena           smallint,
    color           integer DEFAULT 0,
    "time"          integer DEFAULT 0,
    vvod            timestamp DEFAULT now(),
    ok              varchar(255),
    prize           double precision DEFAULT 0,
    id_doc          numeric(15,0) DEFAULT 0,
    id_doc_item     numeric(15,0) DEFAULT 0,
    f_gds_qty_use   double precision DEFAULT 0,
    id_gds_use      numeric(15,0) DEFAULT 0,
    id_cons_use     numeric(15,0) DEFAULT 0
);
ALTER SEQUENCE accounts_dep.smena_id_seq OWNED BY accounts_dep.smena.id;
CREATE INDEX smena_data_smena_idx ON accounts_dep.smena (data, smena);
CREATE INDEX smena_w_id_data_idx ON accounts_dep.smena (w_id, data);
CREATE INDEX smena_i_id_idx ON accounts_dep.smena (i_id);
CREATE INDEX smena_o_id_idx ON accounts_dep.smena (o_id);

-- Monthly timesheet lines: piecework lines carry the shift (1..4) and
-- i_type 0; hour-paid lines carry smena 0 and i_type 7777 or 7778.
CREATE SEQUENCE accounts_dep.h_tabel_id_seq START WITH 10000;

CREATE TABLE accounts_dep.h_tabel (
    id      integer PRIMARY KEY DEFAULT nextval('accounts_dep.h_tabel_id_seq'),
    w_id    integer,
    month   integer,
    year    integer,
    smena   integer NOT NULL DEFAULT 0,
    i_type  integer NOT NULL DEFAULT 0,
    i_night integer DEFAULT 0,
    id_nom  numeric(15,0),
    d1 integer,  d2 integer,  d3 integer,  d4 integer,  d5 integer,
    d6 integer,  d7 integer,  d8 integer,  d9 integer,  d10 integer,
    d11 integer, d12 integer, d13 integer, d14 integer, d15 integer,
    d16 integer, d17 integer, d18 integer, d19 integer, d20 integer,
    d21 integer, d22 integer, d23 integer, d24 integer, d25 integer,
    d26 integer, d27 integer, d28 integer, d29 integer, d30 integer,
    d31 integer
);
ALTER SEQUENCE accounts_dep.h_tabel_id_seq OWNED BY accounts_dep.h_tabel.id;
CREATE INDEX h_tabel_w_id_month_idx ON accounts_dep.h_tabel (w_id, month, year);
CREATE INDEX h_tabel_year_month_idx ON accounts_dep.h_tabel (year, month);

-- Hour-paid work: maintenance (7777) and average piecework (7778).
CREATE SEQUENCE accounts_dep.fatigue_id_seq START WITH 10000;

CREATE TABLE accounts_dep.fatigue (
    id          integer PRIMARY KEY DEFAULT nextval('accounts_dep.fatigue_id_seq'),
    id_nom      numeric(15,0),
    id_o        numeric(15,0),
    id_p        numeric(15,0),
    d_date      date,
    i_mnth      integer,
    i_year      integer,
    i_smena     integer DEFAULT 1,
    cnt         integer,
    price       numeric,
    i_holiday   integer DEFAULT 0,
    i_night     integer DEFAULT 0
);
ALTER SEQUENCE accounts_dep.fatigue_id_seq OWNED BY accounts_dep.fatigue.id;
CREATE INDEX fatigue_d_date_idx ON accounts_dep.fatigue (d_date);
CREATE INDEX fatigue_id_p_d_date_idx ON accounts_dep.fatigue (id_p, d_date);
CREATE INDEX fatigue_id_nom_idx ON accounts_dep.fatigue (id_nom);
CREATE INDEX fatigue_month_idx ON accounts_dep.fatigue (i_year, i_mnth);

-- Helper workers of a position while its dialog is open.
CREATE SEQUENCE accounts_dep.person_temp_id_seq START WITH 10000;

CREATE TABLE accounts_dep.person_temp (
    id          integer PRIMARY KEY DEFAULT nextval('accounts_dep.person_temp_id_seq'),
    id_smena    integer,
    id_person   integer,
    f_count     numeric,
    f_time      numeric,
    type        integer DEFAULT 1
);
ALTER SEQUENCE accounts_dep.person_temp_id_seq OWNED BY accounts_dep.person_temp.id;
CREATE INDEX person_temp_id_smena_idx ON accounts_dep.person_temp (id_smena);

-- Working lines of the painting operator dialog.
CREATE SEQUENCE accounts_dep.painting_temp_id_seq START WITH 10000;

CREATE TABLE accounts_dep.painting_temp (
    id          integer PRIMARY KEY DEFAULT nextval('accounts_dep.painting_temp_id_seq'),
    id_i        numeric(15,0),
    id_p        numeric(15,0),
    id_o        numeric(15,0),
    f_count     numeric,
    f_time      numeric,
    color       integer DEFAULT 0
);
ALTER SEQUENCE accounts_dep.painting_temp_id_seq OWNED BY accounts_dep.painting_temp.id;
CREATE INDEX painting_temp_id_p_idx ON accounts_dep.painting_temp (id_p);

------------------------------------------------------------------------------
-- Views
------------------------------------------------------------------------------

-- Products as the client reads them: the goods catalogue with the caption of
-- the nomenclature group.  The client writes products into the catalogue.
CREATE VIEW accounts_dep.izdel AS
SELECT g.id,
       g.s_caption::varchar(254)  AS marka,
       c.s_caption::varchar(255)  AS nom,
       g.massa,
       g.id_class_item,
       g.id_class_item            AS id_nom
  FROM cmn_gds_and_srv.gds_and_srv g
  LEFT JOIN cmn_classifier.item c ON c.id = g.id_class_item;

-- Hour-paid pay per worker, nomenclature group and day.
CREATE VIEW accounts_dep.v_nom_f AS
SELECT f.id_p,
       f.id_nom,
       f.d_date,
       sum(f.cnt * f.price) AS f_sum
  FROM accounts_dep.fatigue f
 GROUP BY f.id_p, f.id_nom, f.d_date;

-- Piecework pay per worker, nomenclature group of the product and day;
-- scrapped pieces are not paid.
CREATE VIEW accounts_dep.v_nom_s AS
SELECT s.w_id                                          AS id_p,
       i.id_nom,
       s.data                                          AS d_date,
       sum(((s.kol_vo - s.brak) * s.cena)::numeric)    AS f_sum
  FROM accounts_dep.smena s
  JOIN accounts_dep.izdel i ON i.id = s.i_id
 GROUP BY s.w_id, i.id_nom, s.data;

------------------------------------------------------------------------------
-- Reserved rows
------------------------------------------------------------------------------

INSERT INTO accounts_dep.ver (d, t, delim) VALUES (0, 0, '');

INSERT INTO cmn_classifier.classifier (id, s_code, s_caption)
VALUES (1, 'NOM', 'Номенклатурные группы');

-- Root of the nomenclature groups, and the group of the service
-- pseudo-products (level 1: not offered as a nomenclature group).
INSERT INTO cmn_classifier.item (id, id_classifier, id_level, s_code, s_caption, id_parent, b_excluded)
VALUES (1, 1, 1, '0', 'Номенклатура', NULL, 0),
       (2, 1, 1, '9', 'Служебные работы', NULL, 0);

INSERT INTO accounts_dep.vid_oper (id, vid) VALUES
    (7777, 'хоз. работы'),
    (7778, 'ср. сдельная'),
    (7779, 'подсобные работы'),
    (7780, 'оператор покраски');

INSERT INTO cmn_gds_and_srv.gds_and_srv (id, s_caption, s_description, id_msm_bs, massa, id_class_item) VALUES
    (7777, 'Хоз. работы', '', 6, 0, 2),
    (7778, 'Ср. сдельная', '', 6, 0, 2),
    (7779, 'Подсобные работы', '', 6, 0, 2),
    (7780, 'Оператор покраски', '', 6, 0, 2);

INSERT INTO accounts_dep.oper (id, vid, naimen, i_id, cena_new) VALUES
    (7777, 7777, 0, 7777, 0),
    (7778, 7778, 0, 7778, 0),
    (7779, 7779, 0, 7779, 0),
    (7780, 7780, 0, 7780, 0);

-- Hourly prices of maintenance and average-piecework work.  The helper and
-- painting-operator operations have no norm, so the price list never offers
-- them for a position.
INSERT INTO accounts_dep.norm (id, o_id, norma, price, prize) VALUES
    (7777, 7777, 1, 150, 0),
    (7778, 7778, 1, 180, 0);

-- The reserved rows are referred to by fixed ids throughout the program.
CREATE FUNCTION accounts_dep.keep_reserved() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.id BETWEEN 7777 AND 7780 THEN
        RAISE EXCEPTION 'Служебная запись % (%) не может быть удалена', OLD.id, TG_TABLE_NAME;
    END IF;
    RETURN OLD;
END
$$;

CREATE TRIGGER keep_reserved BEFORE DELETE ON accounts_dep.vid_oper
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.keep_reserved();
CREATE TRIGGER keep_reserved BEFORE DELETE ON accounts_dep.oper
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.keep_reserved();
CREATE TRIGGER keep_reserved BEFORE DELETE ON cmn_gds_and_srv.gds_and_srv
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.keep_reserved();

------------------------------------------------------------------------------
-- Rules that hold however many clients write at once
------------------------------------------------------------------------------
-- The directory windows check for a duplicate before they write, but two
-- clients can both pass the check; these indexes let the second write fail
-- (SQLSTATE 23505), which the windows show as their "already exists"
-- message.  Each index is on the value the check compares.

-- Product marks, without regard to case or surrounding blanks.
CREATE UNIQUE INDEX gds_and_srv_caption_upper_idx
    ON cmn_gds_and_srv.gds_and_srv (upper(trim(s_caption)));

-- A priced operation (one kind on one product at one stage) has no such
-- index, as older databases may hold repeated ones: the operation dialog
-- locks the kind's row in the transaction that checks and writes.

-- Operation kind names are kept unique by vid_oper_vid_upper_idx above.

-- A nomenclature group is deleted only when no product is in it; a product
-- put into the group by another client after that count makes the delete
-- fail (SQLSTATE 23503) instead of leaving the product in no group.  Rows
-- already there are not checked.
ALTER TABLE cmn_gds_and_srv.gds_and_srv
    ADD CONSTRAINT gds_and_srv_id_class_item_fkey FOREIGN KEY (id_class_item)
    REFERENCES cmn_classifier.item (id) NOT VALID;

-- A product goes together with its production log rows, and a group only
-- when no hour-paid work is booked to it; the windows count those rows
-- first.  A row another client writes meanwhile makes the delete fail
-- (SQLSTATE 23503) instead of being left pointing at nothing: the writer
-- holds the product or group row while it writes, so the delete waits for
-- it and then sees its row.
CREATE FUNCTION accounts_dep.hold_referred_row() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_TABLE_NAME = 'smena' THEN
        PERFORM 1 FROM cmn_gds_and_srv.gds_and_srv WHERE id = NEW.i_id FOR KEY SHARE;
    ELSE
        PERFORM 1 FROM cmn_classifier.item WHERE id = NEW.id_nom FOR KEY SHARE;
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER hold_product BEFORE INSERT OR UPDATE OF i_id ON accounts_dep.smena
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.hold_referred_row();
CREATE TRIGGER hold_group BEFORE INSERT OR UPDATE OF id_nom ON accounts_dep.fatigue
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.hold_referred_row();

CREATE FUNCTION accounts_dep.refuse_delete_in_use() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    -- Only the log rows the products window counts before it asks (from the
    -- first day of last month's number in the year 2000 on); older rows have
    -- always been left behind by a product delete.
    IF TG_TABLE_NAME = 'gds_and_srv'
       AND EXISTS (SELECT 1 FROM accounts_dep.smena s
                    WHERE s.i_id = OLD.id
                      AND s.data >= make_date(2000, CASE WHEN extract(month FROM current_date) = 1 THEN 12
                                                         ELSE extract(month FROM current_date)::int - 1 END, 1)) THEN
        RAISE foreign_key_violation
            USING MESSAGE = format('product %s still has production log rows (smena)', OLD.id);
    END IF;
    IF TG_TABLE_NAME = 'item'
       AND EXISTS (SELECT 1 FROM accounts_dep.fatigue f WHERE f.id_nom = OLD.id) THEN
        RAISE foreign_key_violation
            USING MESSAGE = format('group %s still has hour-paid work (fatigue)', OLD.id);
    END IF;
    RETURN OLD;
END
$$;

CREATE TRIGGER refuse_delete_in_use BEFORE DELETE ON cmn_gds_and_srv.gds_and_srv
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.refuse_delete_in_use();
CREATE TRIGGER refuse_delete_in_use BEFORE DELETE ON cmn_classifier.item
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.refuse_delete_in_use();

-- Production log entry
------------------------------------------------------------------------------
-- A position (worker, operation, product, day, shift, colour) exists once and
-- a worker has one piecework line per shift and month.  Older databases and
-- rows written by other means may repeat either, so there is no unique index:
-- the client writes a worker's positions and timesheet cells under the
-- transaction-scoped advisory lock pg_advisory_xact_lock(28791, worker id),
-- taken before it checks.

-- The daily log finds a position's worker by the person's id or by its code
-- read as a number (only when it is one: a code such as "A-17" matches
-- nobody); without this index every log opening compares every position
-- with every person.  The expression is the one the statements use.
CREATE INDEX person_s_code_number_idx ON cmn_contractor.person
    ((case when s_code ~ E'^[ \\t\\n\\r\\f\\v]*[+-]?[0-9]+[ \\t\\n\\r\\f\\v]*$' then s_code::numeric end));
