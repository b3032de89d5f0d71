#!/bin/sh
# One mesh case: the piece meshes of a piecegen input against OpenSCAD's render of its model.
#
#   mesh_case.sh WORK_DIR PIECEGEN MESH_COMPARE FN INPUT
#
# Writes piecegen's model of INPUT to WORK_DIR/model.scad, renders it to WORK_DIR/model.off
# with $fn set to FN, and has MESH_COMPARE hold the meshes built from INPUT against it. Any
# line of OpenSCAD's log with WARNING or ERROR fails the case (it ends with status 0 even when
# it drops a broken solid). Without OpenSCAD the case is skipped (status 77), except under CI
# (CI set in the environment), where it fails.
work=$1 piecegen=$2 mesh_compare=$3 fn=$4 input=$5

. "$(dirname "$0")/../case_steps.sh"
require openscad openscad "mesh cases"

mkdir -p "$work" || exit 1
rm -f "$work/model.scad" "$work/model.off" "$work/model.log"

generate "$work/model.scad" "$piecegen" "$input"

render "$work/model.off" $fn "$work/model.scad"

exec "$mesh_compare" "$input" "$fn" "$work/model.off"
