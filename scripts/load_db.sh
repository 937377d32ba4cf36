#!/usr/bin/env bash
# Creates database NAME on the cluster at socket SOCK from db/schema.sql
# (and db/demo.sql with --demo); replaces an existing one.
#   load_db.sh SOCK NAME [--demo] [--template]
# The database is built under a scratch name and renamed when complete, so an
# interrupted or failed load never leaves a half-loaded NAME behind (run.sh
# takes an existing NAME as ready) and an existing NAME survives a failed reload.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sock=$1 name=$2; shift 2
demo=0 template=0
for a in "$@"; do
  case $a in --demo) demo=1;; --template) template=1;; esac
done
work="${name}__loading"
export PGOPTIONS="-c client_min_messages=warning"
psql_sys() { psql -h "$sock" -p 5432 -U sys -X -q -v ON_ERROR_STOP=1 "$@"; }
drop() {
  psql_sys -d postgres -c "UPDATE pg_database SET datistemplate=false WHERE datname='$1'" >/dev/null
  psql_sys -d postgres -c "DROP DATABASE IF EXISTS \"$1\" WITH (FORCE)" >/dev/null
}
drop "$work"
psql_sys -d postgres -c "CREATE DATABASE \"$work\" ENCODING 'UTF8' TEMPLATE template0" >/dev/null
psql_sys -d "$work" -f "$here/db/schema.sql" >/dev/null
if [ $demo -eq 1 ]; then
  psql_sys -d "$work" -f "$here/db/demo.sql" >/dev/null
fi
drop "$name"
psql_sys -d postgres -c "ALTER DATABASE \"$work\" RENAME TO \"$name\"" >/dev/null
if [ $template -eq 1 ]; then
  psql_sys -d postgres -c "UPDATE pg_database SET datistemplate=true WHERE datname='$name'" >/dev/null
fi
true
