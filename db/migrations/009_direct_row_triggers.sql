-- 009: the journal and closed-month triggers read the row's columns directly.
--
-- The triggers of 007 and 008 were one function each for every table: they
-- turned the row into jsonb and, for an update, joined the two rows'
-- key/value pairs in a query of their own to find the changed columns.  That
-- doubled the cost of saving a position.  Here each table gets its own
-- trigger functions, written from the table's columns when they are
-- installed: an update compares the columns one by one, and the closed-month
-- check runs once per statement over the rows it wrote, reading their date
-- (or year and month) columns as they are.  What is
-- recorded and what is refused stay the same.
--
-- The functions are written from the columns the table has when they are
-- installed.  After a column is added to one of these tables, install them
-- again so that its changes are journalled too:
--   SELECT journal.install_row_trigger('accounts_dep.smena', 'w_id');
--   SELECT accounts_dep.install_closed_month_check('accounts_dep.smena', 'date:data');
-- (each table's arguments are those its triggers have in 007 and 008).
--
-- Revert: drop the triggers refuse_closed_month_insert, _update and _delete,
-- run the trigger blocks at the end of 007 and of 008 again (they put back
-- the shared functions' triggers), then DROP FUNCTION
-- journal.install_row_trigger(regclass, text, boolean),
-- accounts_dep.install_closed_month_check(regclass, text) and the functions
-- journal.record_<schema>_<table>() and accounts_dep.refuse_closed_<schema>_<table>()
-- they wrote; DELETE FROM accounts_dep.schema_version WHERE version = 9.

-- Writes journal.record_<schema>_<table>() for the table and puts it behind
-- the table's journal_change trigger.  p_worker_col names the row's worker
-- column ('' for none); p_skip_rebuild leaves out the rows a month rebuild
-- writes (it journals itself in one entry).
CREATE OR REPLACE FUNCTION journal.install_row_trigger(p_tbl regclass, p_worker_col text,
                                                       p_skip_rebuild boolean DEFAULT false)
RETURNS void
LANGUAGE plpgsql AS $gen$
DECLARE
    v_fn      text := format('journal.%I', 'record_' || replace(p_tbl::text, '.', '_'));
    v_diff    text := '';
    v_has_id  boolean;
    v_entry   text;
    c         record;
BEGIN
    -- A type without an equality of its own (json, point, …) is compared
    -- as text.
    FOR c IN SELECT a.attname,
                    EXISTS (SELECT 1 FROM pg_operator o
                             WHERE o.oprname = '=' AND o.oprleft = a.atttypid AND o.oprright = a.atttypid) AS has_eq
               FROM pg_attribute a
              WHERE a.attrelid = p_tbl AND a.attnum > 0 AND NOT a.attisdropped
              ORDER BY a.attnum LOOP
        v_diff := v_diff || format(
            CASE WHEN c.has_eq THEN '    IF NEW.%1$I IS DISTINCT FROM OLD.%1$I THEN'
                 ELSE '    IF NEW.%1$I::text IS DISTINCT FROM OLD.%1$I::text THEN' END || E'\n' ||
            '        v_old := v_old || jsonb_build_object(%2$L, OLD.%1$I);' || E'\n' ||
            '        v_new := v_new || jsonb_build_object(%2$L, NEW.%1$I);' || E'\n' ||
            '    END IF;' || E'\n', c.attname, c.attname::text);
    END LOOP;
    v_has_id := EXISTS (SELECT 1 FROM pg_attribute
                         WHERE attrelid = p_tbl AND attname = 'id' AND NOT attisdropped);

    -- One journal entry; ROW stands for NEW or OLD.
    v_entry := format(
        'INSERT INTO journal.change (tbl, row_key, op, worker_id, old_values, new_values, client_host, app_role, app_name)' || E'\n' ||
        '        VALUES (%1$L, %2$s, TG_OP, %3$s, v_old, v_new, coalesce(host(inet_client_addr()), ''local''),' || E'\n' ||
        '                coalesce(nullif(current_setting(''piecework.role'', true), ''''), ''unknown''),' || E'\n' ||
        '                nullif(current_setting(''application_name'', true), ''''));',
        p_tbl::text,
        CASE WHEN v_has_id THEN 'ROW.id::text' ELSE 'NULL' END,
        CASE WHEN p_worker_col <> '' THEN format('ROW.%I::numeric::integer', p_worker_col) ELSE 'NULL' END);

    EXECUTE format($f$
CREATE OR REPLACE FUNCTION %1$s() RETURNS trigger
LANGUAGE plpgsql AS $body$
DECLARE
    v_old jsonb;
    v_new jsonb;
BEGIN
    IF TG_OP = 'INSERT' THEN
        v_new := to_jsonb(NEW);
        %2$s
        RETURN NULL;
    ELSIF TG_OP = 'DELETE' THEN
        v_old := to_jsonb(OLD);
        %3$s
        RETURN NULL;
    END IF;
    v_old := '{}';
    v_new := '{}';
%4$s
    IF v_new = '{}' THEN
        RETURN NULL;  -- nothing changed
    END IF;
    %2$s
    RETURN NULL;
END
$body$$f$, v_fn, replace(v_entry, 'ROW.', 'NEW.'), replace(v_entry, 'ROW.', 'OLD.'), v_diff);

    EXECUTE format('DROP TRIGGER IF EXISTS journal_change ON %s', p_tbl);
    EXECUTE format('CREATE TRIGGER journal_change AFTER INSERT OR UPDATE OR DELETE ON %s FOR EACH ROW %s '
                   'EXECUTE FUNCTION %s()', p_tbl,
                   CASE WHEN p_skip_rebuild
                        THEN 'WHEN (coalesce(current_setting(''piecework.rebuild'', true), '''') = '''')'
                        ELSE '' END,
                   v_fn);
END
$gen$;

-- Writes accounts_dep.refuse_closed_<schema>_<table>() for the table and puts
-- it behind the table's three refuse_closed_month_* triggers (one per kind of
-- write: a trigger with transition tables takes one event).  p_how says how a
-- row gives its month: 'date:<column>' or 'ym:<year column>:<month column>'.
-- The triggers run once per statement over all the rows it wrote, so a month
-- rebuild of thousands of lines costs one look at closed_month, not one per
-- line.  A refusal raises at the end of the statement, which undoes it.
CREATE OR REPLACE FUNCTION accounts_dep.install_closed_month_check(p_tbl regclass, p_how text)
RETURNS void
LANGUAGE plpgsql AS $gen$
DECLARE
    v_fn     text := format('accounts_dep.%I', 'refuse_closed_' || replace(p_tbl::text, '.', '_'));
    v_month  text;
    v_probe  text;
    v_event  text;
BEGIN
    IF p_how LIKE 'date:%' THEN
        v_month := format('(extract(year FROM r.%1$I)::integer, extract(month FROM r.%1$I)::integer)',
                          split_part(p_how, ':', 2));
    ELSIF p_how LIKE 'ym:%' THEN
        v_month := format('(r.%I::integer, r.%I::integer)', split_part(p_how, ':', 2), split_part(p_how, ':', 3));
    ELSE
        RAISE EXCEPTION 'install_closed_month_check: unknown month columns %', p_how;
    END IF;
    -- The first closed month among the rows of one transition table (ROWS
    -- stands for old_rows or new_rows), refused.
    v_probe := format(
        'SELECT c.year, c.month INTO v_year, v_month' || E'\n' ||
        '          FROM ROWS r JOIN accounts_dep.closed_month c ON (c.year, c.month) = %s' || E'\n' ||
        '         LIMIT 1;' || E'\n' ||
        '        PERFORM accounts_dep.refuse_if_closed(v_year, v_month);', v_month);

    EXECUTE format($f$
CREATE OR REPLACE FUNCTION %1$s() RETURNS trigger
LANGUAGE plpgsql AS $body$
DECLARE
    v_year  integer;
    v_month integer;
BEGIN
    -- While no month is closed (most of the time) one look at the small
    -- closed_month table is all a statement costs.
    IF NOT EXISTS (SELECT 1 FROM accounts_dep.closed_month) THEN
        RETURN NULL;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        %2$s
    END IF;
    IF TG_OP <> 'DELETE' THEN
        %3$s
    END IF;
    RETURN NULL;
END
$body$$f$, v_fn, replace(v_probe, 'FROM ROWS r', 'FROM old_rows r'), replace(v_probe, 'FROM ROWS r', 'FROM new_rows r'));

    EXECUTE format('DROP TRIGGER IF EXISTS refuse_closed_month ON %s', p_tbl);
    FOREACH v_event IN ARRAY ARRAY['insert', 'update', 'delete'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS %I ON %s', 'refuse_closed_month_' || v_event, p_tbl);
        EXECUTE format('CREATE TRIGGER %I AFTER %s ON %s REFERENCING %s FOR EACH STATEMENT EXECUTE FUNCTION %s()',
                       'refuse_closed_month_' || v_event, v_event, p_tbl,
                       CASE v_event WHEN 'insert' THEN 'NEW TABLE AS new_rows'
                                    WHEN 'update' THEN 'OLD TABLE AS old_rows NEW TABLE AS new_rows'
                                    ELSE 'OLD TABLE AS old_rows' END,
                       v_fn);
    END LOOP;
END
$gen$;

-- Every table that 007 and 008 put a trigger on gets its own functions, with
-- the arguments those triggers were given (the worker column; how a row gives
-- its month).  The journal trigger with a WHEN clause is the timesheet
-- table's, which leaves out the lines of a rebuild.
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT tg.tgrelid::regclass AS tbl, tg.tgqual IS NOT NULL AS skip_rebuild,
                    convert_from(substring(tg.tgargs FROM 1 FOR position('\x00'::bytea IN tg.tgargs) - 1), 'UTF8') AS arg,
                    tg.tgname
               FROM pg_trigger tg
              WHERE tg.tgname IN ('journal_change', 'refuse_closed_month') AND NOT tg.tgisinternal
                AND tg.tgnargs = 1
              ORDER BY tg.tgname, tg.tgrelid::regclass::text
    LOOP
        IF t.tgname = 'journal_change' THEN
            PERFORM journal.install_row_trigger(t.tbl, t.arg, t.skip_rebuild);
        ELSE
            PERFORM accounts_dep.install_closed_month_check(t.tbl, t.arg);
        END IF;
    END LOOP;
END
$$;
