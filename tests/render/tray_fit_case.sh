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

. "$(dirname "$0")/../case_steps.sh"
require openscad openscad "fit tests"
generate "$work/pieces.scad" "$piecegen" "$input"
render "$work/pieces.stl" 8 "$work/pieces.scad"
echo "--- the pieces of piecegen, rendered by OpenSCAD"
"$tray_fit" "$input" "$work/model.stl" "$work/pieces.stl" || exit 1
[ -n "$polymesh" ] || exit 0
echo "--- the pieces of polymesh pieces --assembled"
rm -f "$work/pieces_mesh.stl"
"$polymesh" pieces "$input" --assembled --segments 8 -o "$work/pieces_mesh.stl" || exit 1
exec "$tray_fit" "$input" "$work/model.stl" "$work/pieces_mesh.stl"
