#!/bin/sh
# One slicer case: a print file that polymesh writes, read and sliced by PrusaSlicer.
#
#   slice_case.sh WORK_DIR OBJECTS PRINT_FILE [POLYMESH ARG...]
#
# With POLYMESH, runs it with the ARGs and "-o WORK_DIR/PRINT_FILE" first; without, checks
# PRINT_FILE as it is (the checker's own cases).
# PrusaSlicer's --info must list OBJECTS objects (3MF: one object a piece) or one object of
# OBJECTS parts (STL), each manifold, with nothing repaired; then --export-gcode must slice the
# plate as laid out (no rearranging) into G-code. Without PrusaSlicer the case is skipped
# (status 77), except under CI (CI set in the environment), where it fails.
work=$1 objects=$2 file=$3
shift 3

. "$(dirname "$0")/../case_steps.sh"
require prusa-slicer prusa-slicer "slicer tests"
mkdir -p "$work" || exit 1
rm -f "$work/info.txt" "$work/plate.gcode"
if [ $# -gt 0 ]; then
  file=$work/$file
  rm -f "$file"
  "$@" -o "$file" || { echo "FAILED: $* -o $file"; exit 1; }
fi

if ! prusa-slicer --loglevel 2 --info "$file" >"$work/info.txt" 2>&1; then
  cat "$work/info.txt"
  echo "FAILED: prusa-slicer --info $file"
  exit 1
fi
fail=0
# Every report that hints at a repair or a broken mesh fails the case.
if grep -Ei 'manifold = no|open_edges|repaired|degenerate|reversed|backwards|removed|fixed' \
    "$work/info.txt"; then
  echo "FAILED: PrusaSlicer found a mesh to repair"
  fail=1
fi
found=$(grep -cxF "[$(basename "$file")]" "$work/info.txt")
manifold=$(grep -c '^manifold = yes' "$work/info.txt")
case $file in
  *.stl|*.STL) parts=$(sed -n 's/^number_of_parts = *//p' "$work/info.txt") ;;
  *) parts=$found ;;
esac
echo "objects: $found, manifold: $manifold, parts: $parts (expected $objects)"
case $file in
  *.stl|*.STL) [ "$found" = 1 ] && [ "$manifold" = 1 ] && [ "$parts" = "$objects" ] || fail=1 ;;
  *) [ "$found" = "$objects" ] && [ "$manifold" = "$objects" ] || fail=1 ;;
esac

if ! prusa-slicer --loglevel 2 --dont-arrange --export-gcode -o "$work/plate.gcode" "$file" \
    >"$work/slice.log" 2>&1; then
  cat "$work/slice.log"
  echo "FAILED: prusa-slicer --export-gcode $file"
  fail=1
elif ! grep -q '^G1 ' "$work/plate.gcode"; then
  echo "FAILED: no moves in the G-code"
  fail=1
fi
[ "$fail" = 0 ] && echo "sliced $file: $objects pieces, manifold, nothing repaired"
exit "$fail"
