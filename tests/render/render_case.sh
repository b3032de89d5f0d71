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

if ! command -v openscad >/dev/null 2>&1; then
  if [ -n "${CI:-}" ]; then
    echo "openscad is not installed; under CI the render tests must run (apt-get install openscad)"
    exit 1
  fi
  echo "openscad is not installed: render test skipped (apt-get install openscad to run it)"
  exit 77
fi

mkdir -p "$work" || exit 1
rm -f "$work/model.scad" "$work/model.stl" "$work/openscad.log"

expected=$("$expected_volume" "$fn" "$name" "$@") || exit 1
read -r parts volume tolerance <<END
$expected
END
echo "expected: $parts parts, volume $volume within a relative $tolerance"

if ! "$program" "$@" >"$work/model.scad"; then
  echo "$name $* failed:"
  cat "$work/model.scad"
  exit 1
fi

openscad -o "$work/model.stl" -D "\$fn=$fn" "$work/model.scad" >"$work/openscad.log" 2>&1
status=$?
if [ "$status" -ne 0 ] || grep -q -E "WARNING|ERROR" "$work/openscad.log"; then
  echo "openscad ended with status $status; its log:"
  cat "$work/openscad.log"
  exit 1
fi

exec "$stl_check" "$work/model.stl" --parts "$parts" --volume "$volume" --tolerance "$tolerance"
