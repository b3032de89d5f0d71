#!/bin/sh
# The fit of a tray render case: the pieces that piecegen makes from the tray's input file,
# rendered by OpenSCAD, must stand in the tray rendered by the case itself.
#
#   tray_fit_case.sh WORK_DIR PIECEGEN TRAY_FIT INPUT
#
# WORK_DIR holds the tray's model.stl. The pieces are rendered with $fn=8.
work=$1 piecegen=$2 tray_fit=$3 input=$4

if ! command -v openscad >/dev/null 2>&1; then
  if [ -n "${CI:-}" ]; then
    echo "openscad is not installed; under CI the render tests must run (apt-get install openscad)"
    exit 1
  fi
  echo "openscad is not installed: fit test skipped"
  exit 77
fi
if ! "$piecegen" "$input" >"$work/pieces.scad"; then
  echo "piecegen $input failed:"
  cat "$work/pieces.scad"
  exit 1
fi
openscad -o "$work/pieces.stl" -D '$fn=8' "$work/pieces.scad" >"$work/pieces.log" 2>&1
status=$?
if [ "$status" -ne 0 ] || grep -q -E "WARNING|ERROR" "$work/pieces.log"; then
  echo "openscad ended with status $status on the pieces; its log:"
  cat "$work/pieces.log"
  exit 1
fi
exec "$tray_fit" "$input" "$work/model.stl" "$work/pieces.stl"
