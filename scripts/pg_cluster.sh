#!/usr/bin/env bash
# A private PostgreSQL cluster in a folder: socket directory only, no TCP,
# port 5432 inside that directory, role "sys" able to create databases.
#   pg_cluster.sh start DIR     create on first use, then start
#   pg_cluster.sh stop DIR
set -euo pipefail
cmd=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
BIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
data="$dir/data"
sock="$dir/sock"

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    su postgres -s /bin/bash -c "$*"
  else
    bash -c "$*"
  fi
}

case "$cmd" in
start)
  if [ $(( ${#sock} + 14 )) -gt 107 ]; then
    echo "The socket folder $sock is too deep for a Unix socket (at most 93 characters);" >&2
    echo "move the checkout, or the build folder, to a shorter path." >&2
    exit 1
  fi
  mkdir -p "$sock"
  if [ "$(id -u)" -eq 0 ]; then chown -R postgres "$dir"; chmod 755 "$dir"; fi
  # the folder must be reachable by the server's user
  if [ "$(id -u)" -eq 0 ]; then
    p="$dir"; while [ "$p" != "/" ]; do chmod o+x "$p" 2>/dev/null || true; p=$(dirname "$p"); done
  fi
  if [ ! -f "$data/PG_VERSION" ]; then
    as_owner "'$BIN/initdb' -D '$data' -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null"
  fi
  if ! as_owner "'$BIN/pg_ctl' -D '$data' status >/dev/null 2>&1"; then
    as_owner "'$BIN/pg_ctl' -D '$data' -w -l '$dir/server.log' -o \"-k '$sock' -c listen_addresses='' -p 5432 -c fsync=off -c full_page_writes=off\" start >/dev/null"
  fi
  as_owner "'$BIN/psql' -h '$sock' -p 5432 -U postgres -d postgres -qtAc \"select 1 from pg_roles where rolname='sys'\"" | grep -q 1 ||
    as_owner "'$BIN/psql' -h '$sock' -p 5432 -U postgres -d postgres -qc \"create role sys login superuser password 'wexbrum'\""
  echo "$sock"
  ;;
stop)
  if [ -f "$data/PG_VERSION" ]; then
    as_owner "'$BIN/pg_ctl' -D '$data' -m fast stop >/dev/null 2>&1" || true
  fi
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2; exit 2;;
esac
