#!/bin/sh
# One comparison case: our meshes against OpenSCAD's render of a generator's model.
#
#   compare_case.sh WORK_DIR COMPARE FN PROGRAM NAME ARG...
#
# Runs PROGRAM (started as NAME) with the ARGs into WORK_DIR/model.scad, renders that with
# $fn set to FN into WORK_DIR/model.stl, and lets COMPARE (render_compare) build the same
# solids from the same files and hold them against it. Any line of OpenSCAD's log with
# WARNING or ERROR fails the case (it ends with status 0 even when it drops a broken solid).
#
# With NAME diamondgen/each (PROGRAM diamondgen, ARGs SIZES DRAWING [SmoothDiamond]) the case
# is one comparison for each piece of a lettered set alone: DRAWING defines one value per
# letter on its start2d line ("start2d F=1 I=2 L=3"), and for each letter of a value other
# than 0 the case writes WORK_DIR/LETTER.txt, the same drawing with that letter as 1 and
# every other as 0, and compares diamondgen's model of it in WORK_DIR/LETTER. It fails when
# any piece fails.
#
# Without OpenSCAD the case is skipped (status 77), except under CI (CI set in the
# environment), where it fails.
work=$1 compare=$2 fn=$3 program=$4 name=$5
shift 5

. "$(dirname "$0")/../case_steps.sh"
require openscad openscad "render comparisons"

# compare_one DIR NAME ARG...: one model into DIR, rendered and compared.
compare_one() {
  dir=$1 as=$2
  shift 2
  mkdir -p "$dir" || exit 1
  rm -f "$dir/model.scad" "$dir/model.stl" "$dir/model.log"
  generate "$dir/model.scad" "$program" "$@"
  render "$dir/model.stl" "$fn" "$dir/model.scad"
  "$compare" "$dir/model.stl" "$fn" "$as" "$@"
}

if [ "$name" != diamondgen/each ]; then
  compare_one "$work" "$name" "$@"
  exit
fi

sizes=$1 drawing=$2
shift 2
mkdir -p "$work" || exit 1
line=$(grep -m 1 '^start2d' "$drawing") || { echo "no start2d line in $drawing"; exit 1; }
letters=$(echo "$line" | tr ' ' '\n' | sed -n 's/^\(.\)=[1-9][0-9]*$/\1/p')
[ -n "$letters" ] || { echo "no pieces defined in $drawing"; exit 1; }
failed=0
for letter in $letters; do
  definitions=$(echo "$line" | tr ' ' '\n' | sed -n 's/^\(.\)=.*$/\1/p' | while read -r c; do
    if [ "$c" = "$letter" ]; then printf ' %s=1' "$c"; else printf ' %s=0' "$c"; fi
  done)
  sed "s/^start2d.*/start2d$definitions/" "$drawing" >"$work/$letter.txt" || exit 1
  echo "--- piece $letter"
  compare_one "$work/$letter" diamondgen "$sizes" "$work/$letter.txt" "$@" || failed=1
done
exit $failed
