#!/bin/sh
# One cubegen case: OpenSCAD's render of cubegen's model has the volume of polymesh's solids.
#
#   cubegen_case.sh WORK_DIR STL_CHECK CUBEGEN POLYMESH FILE
#
# Writes cubegen's model of FILE into WORK_DIR/model.scad and renders it into model.stl,
# writes polymesh cubes FILE --assembled into pieces.stl, and checks that the render is closed,
# consistently oriented and of the pieces' volume (within what OpenSCAD's float coordinates
# lose). Without OpenSCAD the case is skipped (status 77), except under CI, where it fails.
work=$1 stl_check=$2 cubegen=$3 polymesh=$4 file=$5

. "$(dirname "$0")/../case_steps.sh"
require openscad openscad "cubegen render tests"

mkdir -p "$work" || exit 1
rm -f "$work/model.scad" "$work/model.stl" "$work/model.log" "$work/pieces.stl"
generate "$work/model.scad" "$cubegen" "$file"
render "$work/model.stl" 40 "$work/model.scad"
"$polymesh" cubes "$file" --assembled -o "$work/pieces.stl" || exit 1
report=$("$stl_check" "$work/pieces.stl") || { echo "$report"; exit 1; }
echo "$report"
volume=$(echo "$report" | sed -n 's/.* volume \([-+0-9.e]*\)$/\1/p')
[ -n "$volume" ] || { echo "FAILED: no volume in the report on pieces.stl"; exit 1; }
exec "$stl_check" "$work/model.stl" --volume "$volume" --tolerance 1e-6
