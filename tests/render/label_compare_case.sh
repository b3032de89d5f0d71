#!/bin/sh
# One label comparison: a piece's label engraved by polymesh against OpenSCAD's text() cut
# from piecegen's model of the same piece.
#
#   label_compare_case.sh WORK_DIR PIECEGEN LABEL_SCAD COMPARE FN TYPE CHARACTER FACE
#
# Writes WORK_DIR/piece.txt, a P pentomino of form type TYPE in 10 mm cells drawn with
# CHARACTER; renders with $fn set to FN the difference() of piecegen's model of it and the
# label's pocket as LABEL_SCAD writes it (text() of the character at polymesh's place and
# size, 0.6 mm deep, the default depth, into the FACE face, top or bottom); and lets COMPARE
# (render_compare labels) hold our labelled solid against the render. piecegen's own $fn line
# is left out of the model, so that FN holds inside the difference() too.
work=$1 piecegen=$2 label_scad=$3 compare=$4 fn=$5 type=$6 character=$7 face=$8
depth=0.6

. "$(dirname "$0")/../case_steps.sh"
require openscad openscad "label comparisons"

mkdir -p "$work" || exit 1
rm -f "$work/model.scad" "$work/model.stl" "$work/model.log"
cat >"$work/piece.txt" <<END || exit 1
PolyminoType=$type
PolyminoSquareSize=10
PolyminoZTop=6
PolyminoZBottom=0

start2d $character=1 .=0
$character$character
$character$character
$character.
end2d
END
generate "$work/piece.scad" "$piecegen" "$work/piece.txt"
generate "$work/pocket.scad" "$label_scad" "$fn" "$work/piece.txt" "$face" "$depth"
{
  echo "difference() {"
  echo "union() {"
  grep -v '^\$fn=' "$work/piece.scad"
  echo "}"
  cat "$work/pocket.scad"
  echo "}"
} >"$work/model.scad" || exit 1
render "$work/model.stl" "$fn" "$work/model.scad"
"$compare" "$work/model.stl" "$fn" labels "$work/piece.txt" "$face" "$depth"
