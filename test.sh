#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test against a throw-away
# PostgreSQL cluster under the build folder.
#   BUILD_DIR=build BUILD_TYPE=RelWithDebInfo ./test.sh [ctest arguments…]
set -euo pipefail
cd "$(dirname "$0")"
BUILD_DIR=${BUILD_DIR:-build}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
scripts/deps.sh
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

PGDIR="$BUILD_DIR/pg"
cleanup() { scripts/pg_cluster.sh stop "$PGDIR"; }
trap cleanup EXIT
SOCK=$(scripts/pg_cluster.sh start "$PGDIR")
scripts/load_db.sh "$SOCK" pw_template --template
scripts/load_db.sh "$SOCK" pw_demo_template --demo --template
export PW_TEST_PGHOST="$SOCK"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2 "$@"
