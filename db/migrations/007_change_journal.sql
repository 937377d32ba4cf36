-- 007: the change journal.  Every insert, update and delete of the tables
-- that decide pay is recorded by triggers here, whoever writes it (this
-- client, the batch program, the wider enterprise system): when, the table,
-- the row's key, the operation, the old and new values of the changed columns
-- only, the database user, the client's host and the access role the client
-- logged in with.
--
-- The client tells the triggers who is writing with session settings:
--   piecework.role     the access role of the login ("full", "analyst", …;
--                      the batch program says "batch"); not set: "unknown"
--   piecework.rebuild  set (SET LOCAL) by a month rebuild: its timesheet
--                      lines are not journalled one by one, the rebuild
--                      writes one entry of its own (journal.record_event)
-- application_name is kept beside them.
--
-- Revert: DROP SCHEMA journal CASCADE (drops the triggers' function, so the
-- triggers go with it), then DELETE FROM accounts_dep.schema_version WHERE
-- version = 7.
CREATE SCHEMA IF NOT EXISTS journal;

CREATE TABLE IF NOT EXISTS journal.change (
    id          bigserial PRIMARY KEY,
    at          timestamp NOT NULL DEFAULT clock_timestamp(),
    tbl         varchar(64) NOT NULL,
    row_key     varchar(64),
    op          varchar(16) NOT NULL,
    worker_id   integer,
    old_values  jsonb,
    new_values  jsonb,
    db_user     varchar(128) NOT NULL DEFAULT current_user,
    client_host varchar(128),
    app_role    varchar(64),
    app_name    varchar(128),
    note        text
);

CREATE INDEX IF NOT EXISTS change_at_idx ON journal.change (at);
CREATE INDEX IF NOT EXISTS change_tbl_at_idx ON journal.change (tbl, at);
CREATE INDEX IF NOT EXISTS change_worker_at_idx ON journal.change (worker_id, at) WHERE worker_id IS NOT NULL;

-- Who is writing: the role the client set, else "unknown".
CREATE OR REPLACE FUNCTION journal.current_role_name() RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('piecework.role', true), ''), 'unknown')::varchar
$$;

CREATE OR REPLACE FUNCTION journal.client_host() RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT coalesce(host(inet_client_addr()), 'local')::varchar
$$;

-- One entry that is not a row change: a month rebuild, a month closed or
-- reopened.  Returns the entry's id.
CREATE OR REPLACE FUNCTION journal.record_event(p_tbl varchar, p_key varchar, p_op varchar,
                                                p_old jsonb, p_new jsonb, p_note text)
RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    v_id bigint;
BEGIN
    INSERT INTO journal.change (tbl, row_key, op, old_values, new_values, client_host, app_role, app_name, note)
    VALUES (p_tbl, p_key, p_op, p_old, p_new, journal.client_host(), journal.current_role_name(),
            nullif(current_setting('application_name', true), ''), p_note)
    RETURNING id INTO v_id;
    RETURN v_id;
END
$$;

-- The row trigger.  TG_ARGV[0] names the row's worker column ('' for none).
-- Each row is turned into jsonb once; an update keeps only the columns whose
-- values differ, found by one join of the two rows' key/value pairs.
CREATE OR REPLACE FUNCTION journal.record_change() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_old    jsonb;
    v_new    jsonb;
    v_row    jsonb;
    v_col    text := TG_ARGV[0];
BEGIN
    IF TG_TABLE_NAME = 'h_tabel' AND coalesce(current_setting('piecework.rebuild', true), '') <> '' THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'INSERT' THEN
        v_new := to_jsonb(NEW);
        v_row := v_new;
    ELSIF TG_OP = 'DELETE' THEN
        v_old := to_jsonb(OLD);
        v_row := v_old;
    ELSE
        v_row := to_jsonb(NEW);
        SELECT jsonb_object_agg(o.key, o.value), jsonb_object_agg(n.key, n.value)
          INTO v_old, v_new
          FROM jsonb_each(to_jsonb(OLD)) o
          JOIN jsonb_each(v_row) n ON n.key = o.key
         WHERE n.value IS DISTINCT FROM o.value;
        IF v_new IS NULL THEN
            RETURN NULL;  -- nothing changed
        END IF;
    END IF;
    INSERT INTO journal.change (tbl, row_key, op, worker_id, old_values, new_values, client_host, app_role, app_name)
    VALUES (TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME, v_row ->> 'id', TG_OP,
            CASE WHEN v_col <> '' THEN (v_row ->> v_col)::numeric::integer END, v_old, v_new,
            coalesce(host(inet_client_addr()), 'local'),
            coalesce(nullif(current_setting('piecework.role', true), ''), 'unknown'),
            nullif(current_setting('application_name', true), ''));
    RETURN NULL;
END
$$;

DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES
            ('accounts_dep.smena', 'w_id'),
            ('accounts_dep.fatigue', 'id_p'),
            ('accounts_dep.h_tabel', 'w_id'),
            ('accounts_dep.oper', ''),
            ('accounts_dep.norm', ''),
            ('accounts_dep.person', 'id'),
            ('accounts_dep.vid_oper', ''),
            ('cmn_gds_and_srv.gds_and_srv', ''),
            ('cmn_classifier.item', '')) AS v(tbl, worker_col)
    LOOP
        -- Only tables: where the enterprise keeps one of them as a view, the
        -- view's own tables are journalled by whoever owns them.
        IF (SELECT relkind FROM pg_class WHERE oid = t.tbl::regclass) IN ('r', 'p') THEN
            EXECUTE format('DROP TRIGGER IF EXISTS journal_change ON %s', t.tbl);
            -- The timesheet lines a rebuild writes are not even queued for
            -- the trigger: the rebuild journals itself in one entry.
            EXECUTE format('CREATE TRIGGER journal_change AFTER INSERT OR UPDATE OR DELETE ON %s '
                           'FOR EACH ROW %s EXECUTE FUNCTION journal.record_change(%L)', t.tbl,
                           CASE WHEN t.tbl = 'accounts_dep.h_tabel'
                                THEN 'WHEN (coalesce(current_setting(''piecework.rebuild'', true), '''') = '''')'
                                ELSE '' END,
                           t.worker_col);
        END IF;
    END LOOP;
END
$$;
