#!/bin/sh
# The fit of a tray render case: the pieces that piecegen makes from the tray's input file,
# rendered by OpenSCAD, must stand in the tray rendered by the case itself; and so must the
# pieces that polymesh builds from the file where they are drawn, when POLYMESH is given.
#
#   tray_fit_case.sh WORK_DIR PIECEGEN TRAY_FIT INPUT [POLYMESH]
#
# WORK_DIR holds the tray's model.stl. The pieces are rendered with $fn=8, and built by
# polymesh with 8 segments per circle.
work=$1 piecegen=$2 tray_fit=$3 input=$4 polymesh=${5:-}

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
echo "--- the pieces of piecegen, rendered by OpenSCAD"
"$tray_fit" "$input" "$work/model.stl" "$work/pieces.stl" || exit 1
[ -n "$polymesh" ] || exit 0
echo "--- the pieces of polymesh pieces --assembled"
rm -f "$work/pieces_mesh.stl"
"$polymesh" pieces "$input" --assembled --segments 8 -o "$work/pieces_mesh.stl" || exit 1
exec "$tray_fit" "$input" "$work/model.stl" "$work/pieces_mesh.stl"
