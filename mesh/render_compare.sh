#!/bin/sh
# One comparison with OpenSCAD: generate a model, render it, compare it with our mesh.
#
#   render_compare.sh WORK_DIR COMPARE FN PROGRAM NAME ARG...
#
# Runs PROGRAM (started as NAME) with the ARGs into WORK_DIR/model.scad, renders that with
# $fn set to FN into WORK_DIR/model.stl, and lets COMPARE (mesh_render_compare) build the same
# solids from the same files and compare them. OpenSCAD ends with status 0 even when it drops
# a broken solid, so any line of its log with WARNING or ERROR fails the case. Without
# OpenSCAD the case is skipped (status 77), except under CI (CI set), where it fails.
work=$1 compare=$2 fn=$3 program=$4 name=$5
shift 5

. "$(dirname "$0")/../tests/case_steps.sh"
require openscad openscad "render comparisons"

mkdir -p "$work" || exit 1
rm -f "$work/model.scad" "$work/model.stl" "$work/model.log"
generate "$work/model.scad" "$program" "$@"
render "$work/model.stl" $fn "$work/model.scad"
exec "$compare" "$work/model.stl" "$fn" "$name" "$@"
