#!/bin/sh
# One pocket case: the labels of a print file that polymesh writes, seen in the layers that
# PrusaSlicer cuts from it.
#
#   pocket_case.sh WORK_DIR SLICE_POCKETS DEPTH PRINT_FILE POLYMESH ARG...
#
# Runs POLYMESH with the ARGs and "-o WORK_DIR/PRINT_FILE", has PrusaSlicer export that file's
# SLA layers (WORK_DIR/layers.sl1) a twelfth of DEPTH high, on a 200 by 200 mm bed whose
# display covers it in pixels of 0.05 mm, landscape and unmirrored, with neither supports nor
# pad, so that each solid stands on the bed as laid out; then SLICE_POCKETS checks that every
# pocket DEPTH deep shows in the layers at its depth. Without PrusaSlicer the case is skipped
# (status 77), except under CI (CI set in the environment), where it fails.
work=$1 slice_pockets=$2 depth=$3 file=$4
shift 4

. "$(dirname "$0")/../case_steps.sh"
require prusa-slicer prusa-slicer "slicer tests"
mkdir -p "$work" || exit 1
file=$work/$file
rm -f "$file" "$work/layers.sl1"
"$@" -o "$file" || { echo "FAILED: $* -o $file"; exit 1; }
layer=$(awk "BEGIN { print $depth / 12 }")
if ! prusa-slicer --loglevel 2 --printer-technology SLA --no-supports-enable --no-pad-enable \
    --layer-height "$layer" --initial-layer-height "$layer" \
    --bed-shape 0x0,200x0,200x200,0x200 --display-width 200 --display-height 200 \
    --display-pixels-x 4000 --display-pixels-y 4000 --display-orientation landscape \
    --no-display-mirror-x --dont-arrange --export-sla -o "$work/layers.sl1" "$file" \
    >"$work/slice.log" 2>&1; then
  cat "$work/slice.log"
  echo "FAILED: prusa-slicer --export-sla $file"
  exit 1
fi
"$slice_pockets" "$file" "$work/layers.sl1" "$depth"
