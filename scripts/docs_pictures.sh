#!/usr/bin/env bash
# Copies the README's pictures from the screenshots the GUI tests save, and
# draws printed report pages from the PDFs the report tests write.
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
pdfs="${1:-build}/report_pdfs"
# The first page of the report by workers that goes on with a worker from the
# page before, and the first page of the detailed report by products.
first_continued() {
  local pages n
  pages=$(pdfinfo "$1" | awk '/^Pages:/ {print $2}')
  for ((n = 2; n <= pages; n++)); do
    pdftotext -f "$n" -l "$n" "$1" - | head -n 3 | grep -q "(продолжение)" && { echo "$n"; return; }
  done
  echo 1
}
while read -r pdf page to; do
  [ -f "$pdfs/$pdf.pdf" ] || { echo "missing $pdfs/$pdf.pdf (run ./test.sh first)" >&2; exit 1; }
  [ "$page" = continued ] && page=$(first_continued "$pdfs/$pdf.pdf")
  pdftoppm -png -r 80 -f "$page" -l "$page" -singlefile "$pdfs/$pdf.pdf" "docs/$to"
done <<'LIST'
workers continued report_workers_page
product_detail 1 report_product_detail_page
LIST
echo "docs/ pictures updated from $shots and $pdfs"
