#!/usr/bin/env bash
# Copies the README's pictures from the screenshots the GUI tests save.
#   scripts/docs_pictures.sh [BUILD_DIR]      (after ./test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
shots="${1:-build}/screenshots"
mkdir -p docs
while read -r from to; do
  [ -f "$shots/$from.png" ] || { echo "missing $shots/$from.png (run ./test.sh first)" >&2; exit 1; }
  cp "$shots/$from.png" "docs/$to.png"
done <<'LIST'
main_window_log main_window
main_window_maximised main_window_maximised
grid_grouped_money grid_grouped_money
position_dialog_painting position_dialog
shifts_timesheet shifts_timesheet
payroll_timesheet payroll_timesheet
preview_workers report_workers
LIST
echo "docs/ pictures updated from $shots"
