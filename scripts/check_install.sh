#!/usr/bin/env bash
# Installs a built tree into a temporary prefix, checks that every file is
# where a desktop and the man reader look for it, then builds the Debian
# package and checks its dependencies.
#   scripts/check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
p="$work/prefix"
for f in bin/piecework bin/piecework-batch \
         share/applications/piecework.desktop \
         share/icons/hicolor/scalable/apps/piecework.svg \
         share/piecework/schema.sql share/piecework/demo.sql \
         share/man/man1/piecework-batch.1; do
  [ -e "$p/$f" ] || fail "missing $f"
done
for s in 16 24 32 48 64 128 256; do
  f="share/icons/hicolor/${s}x${s}/apps/piecework.png"
  [ -s "$p/$f" ] || fail "missing $f"
  file "$p/$f" 2>/dev/null | grep -q "$s x $s" || [ ! -x "$(command -v file)" ] || fail "$f is not ${s}x${s}"
done
# schema.sql runs every migration it lists from the folder beside it.
m="$p/share/piecework/migrations"
[ -f "$m/apply.psql" ] && [ -f "$m/schema_version.sql" ] || fail "missing the migration runner beside schema.sql"
listed=$(sed -n 's/^\\set migration \([^ ]*\) .*/\1/p' "$p/share/piecework/schema.sql")
[ -n "$listed" ] || fail "schema.sql lists no migration"
for f in $listed; do
  [ -s "$m/$f" ] || fail "missing migration $f"
done
for f in "$m"/[0-9][0-9][0-9]_*.sql; do
  case $f in *.check.sql) continue;; esac
  echo "$listed" | grep -qx "$(basename "$f")" || fail "schema.sql does not run $(basename "$f")"
done
[ -x "$p/bin/piecework" ] && [ -x "$p/bin/piecework-batch" ] || fail "programs not executable"
d="$p/share/applications/piecework.desktop"
grep -qx 'Type=Application' "$d" || fail "desktop entry: no Type"
grep -qx 'Exec=piecework' "$d" || fail "desktop entry: no Exec"
grep -qx 'Icon=piecework' "$d" || fail "desktop entry: icon name differs from the installed icon"
grep -q '^Categories=.*Office;' "$d" || fail "desktop entry: not in Office"
grep -q '^Name=Сдельный' "$d" || fail "desktop entry: no Russian name"
grep -q '^Comment=Выработка' "$d" || fail "desktop entry: no Russian comment"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$d"; fi
"$p/bin/piecework-batch" --help | grep -q 'check' || fail "installed piecework-batch does not run"
man -l "$p/share/man/man1/piecework-batch.1" >/dev/null 2>&1 || ! command -v man >/dev/null || fail "man page does not format"

# The Debian package from the same tree.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/*.deb | head -n1)
[ -f "$deb" ] || fail "no .deb built"
info=$(dpkg-deb --info "$deb")
echo "$info" | grep -E "^ (Package|Version|Depends):"
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
for need in libqt6core6 libqt6gui6 libqt6widgets6 libpq5 libxlsxwriter qt6-qpa-plugins; do
  echo "$depends" | grep -q "$need" || fail "package does not depend on $need"
done
echo "$depends" | grep -q 'postgresql' && fail "the client package must not depend on the database server"
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/piecework ./usr/bin/piecework-batch ./usr/share/applications/piecework.desktop \
         ./usr/share/icons/hicolor/48x48/apps/piecework.png ./usr/share/piecework/schema.sql \
         ./usr/share/piecework/migrations/000_base.sql ./usr/share/piecework/migrations/apply.psql; do
  echo "$contents" | grep -q " $f\$" || fail "package lacks $f"
done
echo "install layout and package: ok"
