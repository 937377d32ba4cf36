-- 008: closed months.  Once the payroll of a month is done the office closes
-- it; from then on no client, batch run or other program can write a
-- position, a work record or a timesheet line dated in it.  Reopening takes a
-- reason.  Closing and reopening are journalled.
--
-- A refused write fails with SQLSTATE PWC01 and the message
-- "Месяц MM.YYYY закрыт. Изменения не записаны.", so every program shows the
-- same sentence and the client tells it from other failures.
--
-- Revert: DROP TABLE accounts_dep.closed_month CASCADE; DROP FUNCTION
-- accounts_dep.refuse_closed_month() CASCADE (the triggers go with it), the
-- functions close_month, reopen_month, refuse_if_closed and month_is_closed;
-- then DELETE FROM accounts_dep.schema_version WHERE version = 8.
CREATE TABLE IF NOT EXISTS accounts_dep.closed_month (
    year        integer NOT NULL,
    month       integer NOT NULL CHECK (month BETWEEN 1 AND 12),
    closed_at   timestamp NOT NULL DEFAULT now(),
    closed_by   varchar(128) NOT NULL DEFAULT current_user,
    PRIMARY KEY (year, month)
);

CREATE OR REPLACE FUNCTION accounts_dep.month_is_closed(p_year integer, p_month integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM accounts_dep.closed_month WHERE year = p_year AND month = p_month)
$$;

CREATE OR REPLACE FUNCTION accounts_dep.refuse_if_closed(p_year integer, p_month integer) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_year IS NOT NULL AND p_month IS NOT NULL AND accounts_dep.month_is_closed(p_year, p_month) THEN
        RAISE EXCEPTION 'Месяц %.% закрыт. Изменения не записаны.', lpad(p_month::text, 2, '0'), p_year
            USING ERRCODE = 'PWC01';
    END IF;
END
$$;

-- The row trigger: the month of the old row and of the new one must both be
-- open.  TG_ARGV[0] says how a row gives its month: 'date:<column>' or
-- 'ym:<year column>:<month column>'.  While no month is closed (most of the
-- time) one look at the small closed_month table is all a row costs.
CREATE OR REPLACE FUNCTION accounts_dep.refuse_closed_month() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_how   text := TG_ARGV[0];
    v_row   jsonb;
    v_date  date;
BEGIN
    IF EXISTS (SELECT 1 FROM accounts_dep.closed_month) THEN
        FOREACH v_row IN ARRAY ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END,
                                     CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END] LOOP
            CONTINUE WHEN v_row IS NULL;
            IF v_how LIKE 'date:%' THEN
                v_date := (v_row ->> split_part(v_how, ':', 2))::date;
                PERFORM accounts_dep.refuse_if_closed(extract(year FROM v_date)::integer,
                                                     extract(month FROM v_date)::integer);
            ELSE
                PERFORM accounts_dep.refuse_if_closed((v_row ->> split_part(v_how, ':', 2))::integer,
                                                     (v_row ->> split_part(v_how, ':', 3))::integer);
            END IF;
        END LOOP;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END
$$;

DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES
            ('accounts_dep.smena', 'date:data'),
            ('accounts_dep.fatigue', 'date:d_date'),
            ('accounts_dep.h_tabel', 'ym:year:month')) AS v(tbl, how)
    LOOP
        IF (SELECT relkind FROM pg_class WHERE oid = t.tbl::regclass) IN ('r', 'p') THEN
            EXECUTE format('DROP TRIGGER IF EXISTS refuse_closed_month ON %s', t.tbl);
            EXECUTE format('CREATE TRIGGER refuse_closed_month BEFORE INSERT OR UPDATE OR DELETE ON %s '
                           'FOR EACH ROW EXECUTE FUNCTION accounts_dep.refuse_closed_month(%L)', t.tbl, t.how);
        END IF;
    END LOOP;
END
$$;

-- Closing and reopening, each journalled.  Closing a closed month or
-- reopening an open one changes nothing and says so by returning false.
CREATE OR REPLACE FUNCTION accounts_dep.close_month(p_year integer, p_month integer) RETURNS boolean
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO accounts_dep.closed_month (year, month) VALUES (p_year, p_month)
    ON CONFLICT DO NOTHING;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    PERFORM journal.record_event('accounts_dep.closed_month', lpad(p_month::text, 2, '0') || '.' || p_year,
                                 'CLOSE', NULL, jsonb_build_object('year', p_year, 'month', p_month), NULL);
    RETURN true;
END
$$;

CREATE OR REPLACE FUNCTION accounts_dep.reopen_month(p_year integer, p_month integer, p_reason text) RETURNS boolean
LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(btrim(p_reason), '') = '' THEN
        RAISE EXCEPTION 'Укажите причину, по которой месяц открывается снова.' USING ERRCODE = 'PWC02';
    END IF;
    DELETE FROM accounts_dep.closed_month WHERE year = p_year AND month = p_month;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    PERFORM journal.record_event('accounts_dep.closed_month', lpad(p_month::text, 2, '0') || '.' || p_year,
                                 'REOPEN', jsonb_build_object('year', p_year, 'month', p_month), NULL, p_reason);
    RETURN true;
END
$$;
