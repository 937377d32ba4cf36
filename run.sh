#!/usr/bin/env bash
# Builds and starts the client.
#   ./run.sh             the built-in demo database in a private cluster under .demo/
#   ./run.sh DB SERVER   an existing database on an existing server
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Run the client on a desktop, or under a virtual display:" >&2
  echo "    xvfb-run ./run.sh $*" >&2
  exit 2
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target piecework piecework-batch

if [ $# -ge 2 ]; then
  server=$2
  # libpq takes a socket folder only as an absolute path
  if [ -S "$server/.s.PGSQL.5432" ]; then server=$(cd "$server" && pwd); fi
  exec build/piecework "$1" "$server"
fi

SOCK=$(scripts/pg_cluster.sh start .demo)
if ! psql -h "$SOCK" -p 5432 -U sys -d postgres -qtAc "select 1 from pg_database where datname='kovra_erp'" | grep -q 1; then
  echo "Loading the demo shop…"
  scripts/load_db.sh "$SOCK" kovra_erp --demo
else
  # A demo database kept from an older build gets the migrations added since.
  build/piecework-batch kovra_erp "$SOCK" upgrade-db >/dev/null
fi
echo "Demo database kovra_erp on $SOCK (stop it with: scripts/pg_cluster.sh stop .demo)"
exec build/piecework kovra_erp "$SOCK"
