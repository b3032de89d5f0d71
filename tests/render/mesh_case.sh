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

if ! command -v openscad >/dev/null 2>&1; then
  if [ -n "${CI:-}" ]; then
    echo "openscad is not installed; under CI the mesh cases must run (apt-get install openscad)"
    exit 1
  fi
  echo "openscad is not installed: mesh case skipped (apt-get install openscad to run it)"
  exit 77
fi

mkdir -p "$work" || exit 1
rm -f "$work/model.scad" "$work/model.off" "$work/openscad.log"

if ! "$piecegen" "$input" >"$work/model.scad"; then
  echo "piecegen $input failed:"
  cat "$work/model.scad"
  exit 1
fi

openscad -o "$work/model.off" -D "\$fn=$fn" "$work/model.scad" >"$work/openscad.log" 2>&1
status=$?
if [ "$status" -ne 0 ] || grep -q -E "WARNING|ERROR" "$work/openscad.log"; then
  echo "openscad ended with status $status; its log:"
  cat "$work/openscad.log"
  exit 1
fi

exec "$mesh_compare" "$input" "$fn" "$work/model.off"
