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

if ! command -v openscad >/dev/null 2>&1; then
  if [ -n "${CI:-}" ]; then
    echo "openscad is not installed; under CI the render tests must run (apt-get install openscad)"
    exit 1
  fi
  echo "openscad is not installed: render comparison skipped (apt-get install openscad to run it)"
  exit 77
fi

mkdir -p "$work" || exit 1
rm -f "$work/model.scad" "$work/model.stl" "$work/openscad.log"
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
exec "$compare" "$work/model.stl" "$fn" "$name" "$@"
