#!/bin/sh
# One render case: generate a model, render it with OpenSCAD, check the solid it makes.
#
#   render_case.sh WORK_DIR EXPECTED_VOLUME STL_CHECK FN PROGRAM NAME ARG...
#
# Runs PROGRAM (started as NAME) with the ARGs into WORK_DIR/model.scad, renders that to
# WORK_DIR/model.stl with $fn set to FN, and checks the STL against what EXPECTED_VOLUME works
# out from the same input files: closed, consistently oriented, the number of parts, the
# volume. OpenSCAD ends with status 0 even when it drops a broken solid, so any line of its
# log with WARNING or ERROR fails the case. Without OpenSCAD the case is skipped (status 77),
# except under CI (CI set in the environment), where it fails.
work=$1 expected_volume=$2 stl_check=$3 fn=$4 program=$5 name=$6
shift 6

. "$(dirname "$0")/../case_steps.sh"
require openscad openscad "render tests"

mkdir -p "$work" || exit 1
rm -f "$work/model.scad" "$work/model.stl" "$work/model.log"

expected=$("$expected_volume" "$fn" "$name" "$@") || exit 1
read -r parts volume tolerance <<END
$expected
END
echo "expected: $parts parts, volume $volume within a relative $tolerance"

generate "$work/model.scad" "$program" "$@"

render "$work/model.stl" $fn "$work/model.scad"

exec "$stl_check" "$work/model.stl" --parts "$parts" --volume "$volume" --tolerance "$tolerance"
