#!/usr/bin/env bash
# Creates database NAME on the cluster at socket SOCK from db/schema.sql
# (and db/demo.sql with --demo); replaces an existing one.
#   load_db.sh SOCK NAME [--demo] [--template]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sock=$1 name=$2; shift 2
demo=0 template=0
for a in "$@"; do
  case $a in --demo) demo=1;; --template) template=1;; esac
done
export PGOPTIONS="-c client_min_messages=warning"
psql_sys() { psql -h "$sock" -p 5432 -U sys -X -q -v ON_ERROR_STOP=1 "$@"; }
psql_sys -d postgres -c "UPDATE pg_database SET datistemplate=false WHERE datname='$name'" >/dev/null
psql_sys -d postgres -c "DROP DATABASE IF EXISTS \"$name\" WITH (FORCE)" >/dev/null
psql_sys -d postgres -c "CREATE DATABASE \"$name\" ENCODING 'UTF8' TEMPLATE template0" >/dev/null
psql_sys -d "$name" -f "$here/db/schema.sql" >/dev/null
[ $demo -eq 1 ] && psql_sys -d "$name" -f "$here/db/demo.sql" >/dev/null
if [ $template -eq 1 ]; then
  psql_sys -d postgres -c "UPDATE pg_database SET datistemplate=true WHERE datname='$name'" >/dev/null
fi
true
