#!/bin/sh
# The comparison with OpenSCAD for each piece of a lettered set, one at a time.
#
#   render_compare_set.sh WORK_DIR COMPARE FN DIAMONDGEN SIZES DRAWING [SmoothDiamond]
#
# DRAWING defines one value per letter on its start2d line ("start2d F=1 I=2 L=3"). For each
# letter of a value other than 0 it writes WORK_DIR/LETTER.txt, the same drawing with that
# letter as 1 and every other as 0, the piece alone as diamondgen draws it, and runs
# render_compare.sh on it. Fails when any piece fails; skipped (77) without OpenSCAD.
work=$1 compare=$2 fn=$3 diamondgen=$4 sizes=$5 drawing=$6
shift 6
here=$(dirname "$0")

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
  sh "$here/render_compare.sh" "$work/$letter" "$compare" "$fn" "$diamondgen" diamondgen \
    "$sizes" "$work/$letter.txt" "$@"
  status=$?
  [ "$status" -eq 77 ] && exit 77
  [ "$status" -ne 0 ] && failed=1
done
exit $failed
