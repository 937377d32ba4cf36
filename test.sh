#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test against a throw-away
# PostgreSQL cluster under the build folder.
#   BUILD_DIR=build BUILD_TYPE=RelWithDebInfo ./test.sh [ctest arguments…]
#   PW_SANITIZE=ON ./test.sh     AddressSanitizer and UndefinedBehaviorSanitizer
#                                (in build-asan unless BUILD_DIR is given)
set -euo pipefail
cd "$(dirname "$0")"
PW_SANITIZE=${PW_SANITIZE:-OFF}
if [ "$PW_SANITIZE" = ON ]; then
  BUILD_DIR=${BUILD_DIR:-build-asan}
  BUILD_TYPE=${BUILD_TYPE:-Debug}
  # Any report fails the test that caused it.  Leaks inside the system
  # libraries Qt loads (fonts, GLib) are theirs, not ours.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
BUILD_DIR=${BUILD_DIR:-build}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
scripts/deps.sh
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DPW_SANITIZE="$PW_SANITIZE" >/dev/null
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
