-- 000: the database as the enterprise system runs it, before any of this
-- client's additions: the schemas, the domains the statements cast to, the
-- enterprise catalogues the client reads and writes, the production
-- accounting tables and views, and the rows every enterprise database holds
-- (the build-stamp row, the nomenclature classifier and its two root items).
--
-- On an enterprise database every object is already there and nothing here
-- changes it: each one is created only when missing.  Not revertible (it is
-- the enterprise's own database).
--
-- Worker ids: accounts_dep.person.id is the id of the same person in
-- cmn_contractor.person.  A trigger on accounts_dep.person keeps the
-- enterprise person in step (same id, s_caption = fio, s_code = the id as
-- text).  Deleting a worker keeps his enterprise person, so his old log,
-- timesheet and report rows stay visible.  Every sequence starts at 10000.

-- Dates written into SQL text as 01.3.2024 are read day first by every session.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
                    WHERE d.datname = current_database() AND s.setrole = 0
                      AND EXISTS (SELECT 1 FROM unnest(s.setconfig) c WHERE c ILIKE 'datestyle=%dmy%')) THEN
        EXECUTE format('ALTER DATABASE %I SET datestyle = ''ISO, DMY''', current_database());
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS accounts_dep;
CREATE SCHEMA IF NOT EXISTS cmn_contractor;
CREATE SCHEMA IF NOT EXISTS cmn_classifier;
CREATE SCHEMA IF NOT EXISTS cmn_gds_and_srv;
CREATE SCHEMA IF NOT EXISTS hrms_staffpos;
CREATE SCHEMA IF NOT EXISTS cmn_department;
CREATE SCHEMA IF NOT EXISTS adm_role;

-- Domains the statements cast to (unqualified, so they live in public).
DO $$
BEGIN
    IF to_regtype('public.t_id') IS NULL THEN
        CREATE DOMAIN public.t_id AS numeric(15,0);
    END IF;
    IF to_regtype('public.t_integer') IS NULL THEN
        CREATE DOMAIN public.t_integer AS integer;
    END IF;
    IF to_regtype('public.t_money') IS NULL THEN
        CREATE DOMAIN public.t_money AS numeric(15,2);
    END IF;
END
$$;

------------------------------------------------------------------------------
-- Enterprise catalogues
------------------------------------------------------------------------------

CREATE SEQUENCE IF NOT EXISTS cmn_contractor.person_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS cmn_contractor.person (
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

CREATE TABLE IF NOT EXISTS cmn_classifier.classifier (
    id          numeric(15,0) PRIMARY KEY,
    s_code      varchar(50),
    s_caption   varchar(254)
);

CREATE SEQUENCE IF NOT EXISTS cmn_classifier.item_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS cmn_classifier.item (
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

-- The nomenclature groups are the level-2 items of classifier 1 under its
-- root item 1.  A new group inserted with only its caption and the excluded
-- flag gets its place in the classifier here.
CREATE OR REPLACE FUNCTION cmn_classifier.item_defaults() RETURNS trigger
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

DROP TRIGGER IF EXISTS item_defaults ON cmn_classifier.item;
CREATE TRIGGER item_defaults BEFORE INSERT ON cmn_classifier.item
    FOR EACH ROW EXECUTE FUNCTION cmn_classifier.item_defaults();

CREATE SEQUENCE IF NOT EXISTS cmn_gds_and_srv.gds_and_srv_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS cmn_gds_and_srv.gds_and_srv (
    id              numeric(15,0) PRIMARY KEY DEFAULT nextval('cmn_gds_and_srv.gds_and_srv_id_seq'),
    s_caption       varchar(254),
    s_description   varchar(1000) DEFAULT '',
    id_msm_bs       numeric(15,0),
    massa           numeric(28,6),
    id_class_item   numeric(15,0)
);
ALTER SEQUENCE cmn_gds_and_srv.gds_and_srv_id_seq OWNED BY cmn_gds_and_srv.gds_and_srv.id;

CREATE SEQUENCE IF NOT EXISTS cmn_department.department_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS cmn_department.department (
    id              numeric(15,0) PRIMARY KEY DEFAULT nextval('cmn_department.department_id_seq'),
    id_branch       numeric(15,0),
    s_code          varchar(50),
    s_caption       varchar(254),
    s_description   varchar(1000),
    id_parent       numeric(15,0)
);
ALTER SEQUENCE cmn_department.department_id_seq OWNED BY cmn_department.department.id;

CREATE SEQUENCE IF NOT EXISTS hrms_staffpos.staffpos_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS hrms_staffpos.staffpos (
    id              numeric(15,0) PRIMARY KEY DEFAULT nextval('hrms_staffpos.staffpos_id_seq'),
    id_department   numeric(15,0),
    s_code          varchar(50),
    s_caption       varchar(254),
    d_begin         date,
    d_end           date,
    s_description   varchar(1000)
);
ALTER SEQUENCE hrms_staffpos.staffpos_id_seq OWNED BY hrms_staffpos.staffpos.id;

CREATE SEQUENCE IF NOT EXISTS adm_role.roles_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS adm_role.roles (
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
CREATE TABLE IF NOT EXISTS accounts_dep.ver (
    d       integer,
    t       integer,
    delim   varchar(255) DEFAULT ''
);

-- Workers.  A worker takes his id from the enterprise person sequence, so it
-- never collides with a person created by the enterprise system.
CREATE TABLE IF NOT EXISTS accounts_dep.person (
    id              integer PRIMARY KEY DEFAULT nextval('cmn_contractor.person_id_seq'),
    fio             varchar(254),
    s_staffpos_hl   varchar(254)
);

CREATE OR REPLACE FUNCTION accounts_dep.person_to_contractor() RETURNS trigger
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

-- Where the enterprise keeps its workers as a view, the view does this itself.
DO $$
BEGIN
    IF (SELECT relkind FROM pg_class WHERE oid = 'accounts_dep.person'::regclass) IN ('r', 'p') THEN
        DROP TRIGGER IF EXISTS person_to_contractor ON accounts_dep.person;
        CREATE TRIGGER person_to_contractor AFTER INSERT OR UPDATE ON accounts_dep.person
            FOR EACH ROW EXECUTE FUNCTION accounts_dep.person_to_contractor();
    END IF;
END
$$;

-- Kinds of operations.
CREATE SEQUENCE IF NOT EXISTS accounts_dep.vid_oper_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS accounts_dep.vid_oper (
    id      integer PRIMARY KEY DEFAULT nextval('accounts_dep.vid_oper_id_seq'),
    vid     varchar(128)
);
ALTER SEQUENCE accounts_dep.vid_oper_id_seq OWNED BY accounts_dep.vid_oper.id;

-- Priced operations: a kind applied to a product at a stage.
CREATE SEQUENCE IF NOT EXISTS accounts_dep.oper_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS accounts_dep.oper (
    id          integer PRIMARY KEY DEFAULT nextval('accounts_dep.oper_id_seq'),
    vid         integer,
    naimen      smallint DEFAULT 0,
    i_id        integer,
    cena_new    numeric DEFAULT 0
);
ALTER SEQUENCE accounts_dep.oper_id_seq OWNED BY accounts_dep.oper.id;

-- Output norms of a priced operation.
CREATE SEQUENCE IF NOT EXISTS accounts_dep.norm_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS accounts_dep.norm (
    id      integer PRIMARY KEY DEFAULT nextval('accounts_dep.norm_id_seq'),
    o_id    integer,
    norma   integer,
    price   double precision,
    prize   integer DEFAULT 0
);
ALTER SEQUENCE accounts_dep.norm_id_seq OWNED BY accounts_dep.norm.id;

-- Production log.
CREATE SEQUENCE IF NOT EXISTS accounts_dep.smena_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS accounts_dep.smena (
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

-- Monthly timesheet lines: piecework lines carry the shift (1..4) and
-- i_type 0; hour-paid lines carry smena 0 and i_type 7777 or 7778.
CREATE SEQUENCE IF NOT EXISTS accounts_dep.h_tabel_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS accounts_dep.h_tabel (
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

-- Hour-paid work: maintenance (7777) and average piecework (7778).
CREATE SEQUENCE IF NOT EXISTS accounts_dep.fatigue_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS accounts_dep.fatigue (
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

-- Helper workers of a position while its dialog is open.
CREATE SEQUENCE IF NOT EXISTS accounts_dep.person_temp_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS accounts_dep.person_temp (
    id          integer PRIMARY KEY DEFAULT nextval('accounts_dep.person_temp_id_seq'),
    id_smena    integer,
    id_person   integer,
    f_count     numeric,
    f_time      numeric,
    type        integer DEFAULT 1
);
ALTER SEQUENCE accounts_dep.person_temp_id_seq OWNED BY accounts_dep.person_temp.id;

-- Working lines of the painting operator dialog.
CREATE SEQUENCE IF NOT EXISTS accounts_dep.painting_temp_id_seq START WITH 10000;

CREATE TABLE IF NOT EXISTS accounts_dep.painting_temp (
    id          integer PRIMARY KEY DEFAULT nextval('accounts_dep.painting_temp_id_seq'),
    id_i        numeric(15,0),
    id_p        numeric(15,0),
    id_o        numeric(15,0),
    f_count     numeric,
    f_time      numeric,
    color       integer DEFAULT 0
);
ALTER SEQUENCE accounts_dep.painting_temp_id_seq OWNED BY accounts_dep.painting_temp.id;

------------------------------------------------------------------------------
-- Views (an enterprise database keeps its own definitions)
------------------------------------------------------------------------------

DO $$
BEGIN
    -- Products as the client reads them: the goods catalogue with the caption
    -- of the nomenclature group.  The client writes products into the catalogue.
    IF to_regclass('accounts_dep.izdel') IS NULL THEN
        CREATE VIEW accounts_dep.izdel AS
        SELECT g.id,
               g.s_caption::varchar(254)  AS marka,
               c.s_caption::varchar(255)  AS nom,
               g.massa,
               g.id_class_item,
               g.id_class_item            AS id_nom
          FROM cmn_gds_and_srv.gds_and_srv g
          LEFT JOIN cmn_classifier.item c ON c.id = g.id_class_item;
    END IF;

    -- Hour-paid pay per worker, nomenclature group and day.
    IF to_regclass('accounts_dep.v_nom_f') IS NULL THEN
        CREATE VIEW accounts_dep.v_nom_f AS
        SELECT f.id_p,
               f.id_nom,
               f.d_date,
               sum(f.cnt * f.price) AS f_sum
          FROM accounts_dep.fatigue f
         GROUP BY f.id_p, f.id_nom, f.d_date;
    END IF;

    -- Piecework pay per worker, nomenclature group of the product and day;
    -- scrapped pieces are not paid.
    IF to_regclass('accounts_dep.v_nom_s') IS NULL THEN
        CREATE VIEW accounts_dep.v_nom_s AS
        SELECT s.w_id                                          AS id_p,
               i.id_nom,
               s.data                                          AS d_date,
               sum(((s.kol_vo - s.brak) * s.cena)::numeric)    AS f_sum
          FROM accounts_dep.smena s
          JOIN accounts_dep.izdel i ON i.id = s.i_id
         GROUP BY s.w_id, i.id_nom, s.data;
    END IF;
END
$$;

------------------------------------------------------------------------------
-- Rows every enterprise database holds
------------------------------------------------------------------------------

INSERT INTO accounts_dep.ver (d, t, delim)
SELECT 0, 0, '' WHERE NOT EXISTS (SELECT 1 FROM accounts_dep.ver);

INSERT INTO cmn_classifier.classifier (id, s_code, s_caption)
VALUES (1, 'NOM', 'Номенклатурные группы')
ON CONFLICT (id) DO NOTHING;

-- Root of the nomenclature groups, and the group of the service
-- pseudo-products (level 1: not offered as a nomenclature group).
INSERT INTO cmn_classifier.item (id, id_classifier, id_level, s_code, s_caption, id_parent, b_excluded)
VALUES (1, 1, 1, '0', 'Номенклатура', NULL, 0),
       (2, 1, 1, '9', 'Служебные работы', NULL, 0)
ON CONFLICT (id) DO NOTHING;
