#!/bin/sh
# polymesh's progress line: on a terminal it shows how far the layout and the writer have come
# and is gone when the print file is written; off a terminal nothing is written at all.
#
#   polymesh_terminal.sh POLYMESH INPUT_DIR
set -u
polymesh=$1
pieces=$2/piecegen/checkerboard_99.txt  # 4901 pieces
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$polymesh" pieces "$pieces" --bed 2000,2000 -o "$work/off.stl" 2> "$work/err" ||
  fail "status $? off a terminal"
[ ! -s "$work/err" ] || fail "standard error not a terminal, but written: $(cat "$work/err")"

script -qec "\"$polymesh\" pieces \"$pieces\" --bed 2000,2000 -o \"$work/on.stl\"; echo status \$?" \
  /dev/null > "$work/tty"
grep -q 'status 0' "$work/tty" || fail "status on a terminal: $(tr '\r\033' '  ' < "$work/tty")"
cmp -s "$work/off.stl" "$work/on.stl" || fail "another print file on a terminal"
for phase in 'laying out piece' 'writing piece'; do
  grep -q "polymesh: $phase [0-9]* of 4901" "$work/tty" || fail "no line: $phase"
done
# The last thing drawn before the status is the clearing of the line.
grep -q "$(printf '\r\033\\[Kstatus 0')" "$work/tty" || fail "the line is not cleared at the end"
echo "passed"
