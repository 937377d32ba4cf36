-- Database of the production-accounting client.
--
-- A new database, by the role that owns it:
--   psql -v ON_ERROR_STOP=1 -d <db> -f db/schema.sql
-- An enterprise database that already exists is brought up to date with
--   piecework-batch DATABASE SERVER upgrade-db
-- (README, "Installing on the enterprise database").
--
-- The client owns the schema accounts_dep; the other schemas hold the parts of
-- the enterprise catalogues (persons, classifier, goods, staff positions,
-- departments, roles) that the client reads and writes.
--
-- Everything is built by the numbered migrations in migrations/: 000 is the
-- database as the enterprise runs it, each later one an addition of this
-- client.  Each is applied in its own transaction and recorded in
-- accounts_dep.schema_version, so a new database and an upgraded one end up
-- the same.  A new migration is a new file migrations/NNN_what.sql (plain SQL,
-- no transaction control, safe to run twice), an optional
-- migrations/NNN_what.check.sql (one SELECT listing the rows that block it),
-- and one line at the end of this list.

\set ON_ERROR_STOP on
SET client_min_messages = warning;
SET datestyle = 'ISO, DMY';

\ir migrations/schema_version.sql

\set migration 000_base.sql \ir migrations/apply.psql
\set migration 001_lookup_indexes.sql \ir migrations/apply.psql
\set migration 002_reserved_rows.sql \ir migrations/apply.psql
\set migration 003_unique_product_marks.sql \ir migrations/apply.psql
\set migration 004_unique_operation_kinds.sql \ir migrations/apply.psql
\set migration 005_refuse_deletes_in_use.sql \ir migrations/apply.psql
\set migration 006_worker_code_index.sql \ir migrations/apply.psql
\set migration 007_change_journal.sql \ir migrations/apply.psql
\set migration 008_closed_months.sql \ir migrations/apply.psql
\set migration 009_direct_row_triggers.sql \ir migrations/apply.psql
