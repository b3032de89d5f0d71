#!/bin/sh
# The fit of a tray render case: the pieces that piecegen makes from the tray's input file,
# rendered by OpenSCAD, must stand in the tray rendered by the case itself.
#
#   tray_fit_case.sh WORK_DIR PIECEGEN TRAY_FIT INPUT
#
# WORK_DIR holds the tray's model.stl. The pieces are rendered with $fn=8.
work=$1 piecegen=$2 tray_fit=$3 input=$4

. "$(dirname "$0")/../case_steps.sh"
require openscad openscad "fit tests"
generate "$work/pieces.scad" "$piecegen" "$input"
render "$work/pieces.stl" 8 "$work/pieces.scad"
exec "$tray_fit" "$input" "$work/model.stl" "$work/pieces.stl"
