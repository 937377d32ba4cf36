#!/bin/sh
# Stands in for the spreadsheet application in tests: each start leaves a
# file start-<pid>.args in $RECORDER_DIR with its arguments, one per line.
# The file appears whole (written aside, then renamed).
dir=${RECORDER_DIR:?RECORDER_DIR is not set}
tmp="$dir/.start-$$.tmp"
for a in "$@"; do
    printf '%s\n' "$a"
done > "$tmp" && mv "$tmp" "$dir/start-$$.args"
