#!/bin/sh
# polysolve --write: every printed solution as a whole input file, which piecegen and traygen
# read as they read the puzzle's own file.
#
#   polysolve_write.sh POLYSOLVE PIECEGEN TRAYGEN PUZZLE
#
# PUZZLE is a drawn solution with piecegen's and traygen's settings (the pentominoes' example).
set -u
polysolve=$1 piecegen=$2 traygen=$3 puzzle=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$polysolve" "$puzzle" --print 3 --jobs 2 --write "$work/solution-%d.txt" > "$work/out" ||
  fail "polysolve ended with status $?"
[ -f "$work/solution-3.txt" ] && [ ! -e "$work/solution-4.txt" ] || fail "not three files"
ls -a "$work" | grep -q tmp && fail "a temporary file is left: $(ls -a "$work")"
for i in 1 2 3; do
  file=$work/solution-$i.txt
  # The printed block, and the puzzle with its block replaced by it.
  awk -v n="$i" '/^start2d/ { k++ } k == n { print } k == n && /^end2d/ { exit }' "$work/out" \
    > "$work/block"
  [ -s "$work/block" ] || fail "no block $i printed"
  awk -v block="$work/block" '
    /^start2d/ { while ((getline line < block) > 0) print line; skip = 1; next }
    skip && /^end2d/ { skip = 0; next }
    !skip { print }' "$puzzle" > "$work/expected"
  cmp -s "$file" "$work/expected" || fail "solution $i: $(diff "$work/expected" "$file")"
  # Read back: the same pieces as the block under the settings alone, in the solution's places
  # (each solution's pieces lie elsewhere), and a tray as for the puzzle's own drawing.
  { grep -E '^(Polymino|Tray)' "$puzzle"; cat "$work/block"; } > "$work/settings_and_block"
  "$piecegen" "$file" > "$work/pieces_$i.scad" || fail "piecegen on solution $i"
  "$piecegen" "$work/settings_and_block" > "$work/recipe.scad" || fail "piecegen on the recipe"
  cmp -s "$work/pieces_$i.scad" "$work/recipe.scad" || fail "solution $i: other pieces"
  "$traygen" "$file" > "$work/tray_$i.scad" || fail "traygen on solution $i"
  "$traygen" "$work/settings_and_block" > "$work/recipe_tray.scad" || fail "traygen, recipe"
  cmp -s "$work/tray_$i.scad" "$work/recipe_tray.scad" || fail "solution $i: another tray"
done
cmp -s "$work/pieces_1.scad" "$work/pieces_2.scad" && fail "solutions 1 and 2 give one model"
"$piecegen" "$puzzle" | cmp -s - "$work/pieces_1.scad" && fail "solution 1 is the puzzle itself"

# Usage: a pattern without its number, and --write without solutions to print.
"$polysolve" "$puzzle" --print 1 --write "$work/solution.txt" 2> "$work/err"
[ $? -eq 2 ] && grep -q 'one %d' "$work/err" || fail "a pattern without %d: $(cat "$work/err")"
"$polysolve" "$puzzle" --write "$work/solution-%d.txt" 2> "$work/err"
[ $? -eq 2 ] && grep -q 'needs --print N or --first N' "$work/err" || fail "no --print"
# A folder that cannot be written: one message naming the file, status 1.
"$polysolve" "$puzzle" --first 1 --write /dev/null/solution-%d.txt > "$work/out"
[ $? -eq 1 ] && grep -q '/dev/null/solution-1.txt' "$work/out" || fail "$(cat "$work/out")"
echo "passed: three solutions written and read back"
