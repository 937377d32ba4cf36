#!/usr/bin/env bash
# Builds the large benchmark shop as database NAME on the cluster at socket
# SOCK: db/schema.sql, then bench/large_shop.sql.  --workers sets the size of
# the shop (400 by default; the log grows with it, about 26 000 positions a
# month per 400 workers), --history the number of earlier months that get a
# log and timesheet of their own before MONTH (0 by default).  The same
# options, MONTH and SEED give the same data.
#   load_large_shop.sh [--workers N] [--history M] SOCK NAME [MONTH=2024-03] [SEED=20240]
# Prints the counts it made. An existing NAME is replaced once the new one is
# complete.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
workers=400 history=0
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --workers) workers=$2; shift 2 ;;
    --workers=*) workers=${1#*=}; shift ;;
    --history) history=$2; shift 2 ;;
    --history=*) history=${1#*=}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ ${#args[@]} -lt 2 ] || ! [[ $workers =~ ^[0-9]+$ ]] || ! [[ $history =~ ^[0-9]+$ ]] || [ "$workers" -lt 1 ]; then
  echo "usage: $0 [--workers N] [--history M] SOCK NAME [MONTH=2024-03] [SEED=20240]" >&2
  exit 2
fi
sock=${args[0]} name=${args[1]} month=${args[2]:-2024-03} seed=${args[3]:-20240}
work="${name}__loading"
export PGOPTIONS="-c client_min_messages=warning -c max_parallel_workers_per_gather=0"
psql_sys() { psql -h "$sock" -p 5432 -U sys -X -q -v ON_ERROR_STOP=1 "$@"; }
drop() { psql_sys -d postgres -c "DROP DATABASE IF EXISTS \"$1\" WITH (FORCE)" >/dev/null; }
start=$(date +%s)
drop "$work"
psql_sys -d postgres -c "CREATE DATABASE \"$work\" ENCODING 'UTF8' TEMPLATE template0" >/dev/null
psql_sys -d "$work" -f "$here/db/schema.sql" >/dev/null
psql_sys -d "$work" -v month="$month-01" -v seed="$seed" -v workers="$workers" -v history="$history" \
  -f "$here/bench/large_shop.sql" >/dev/null
drop "$name"
psql_sys -d postgres -c "ALTER DATABASE \"$work\" RENAME TO \"$name\"" >/dev/null
psql_sys -d "$name" -tA -F ' ' -c "
  select 'workers', count(*) from accounts_dep.person
  union all select 'priced_operations', count(*) from accounts_dep.oper
  union all select 'positions', count(*) from accounts_dep.smena where o_id not in (7779, 7780)
  union all select 'positions_in_month', count(*) from accounts_dep.smena
    where o_id not in (7779, 7780) and data >= '$month-01'::date and data < '$month-01'::date + interval '1 month'
  union all select 'helper_rows', count(*) from accounts_dep.smena where o_id = 7779
  union all select 'painting_operator_rows', count(*) from accounts_dep.smena where o_id = 7780
  union all select 'hour_paid_workers', count(distinct id_p) from accounts_dep.fatigue
  union all select 'timesheet_lines', count(*) from accounts_dep.h_tabel"
echo "loaded $name ($month, seed $seed, $workers workers, $history earlier months) in $(( $(date +%s) - start )) s"
