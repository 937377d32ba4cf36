-- The migrations applied to this database, one row each, written by whoever
-- applies them (db/schema.sql through psql, or piecework-batch upgrade-db) in
-- the migration's own transaction.  The client needs every migration it was
-- built with; the highest number recorded is the version of the database.
CREATE SCHEMA IF NOT EXISTS accounts_dep;

CREATE TABLE IF NOT EXISTS accounts_dep.schema_version (
    version     integer PRIMARY KEY,
    name        varchar(100) NOT NULL,
    applied_at  timestamp NOT NULL DEFAULT now(),
    applied_by  varchar(100) NOT NULL DEFAULT current_user
);
