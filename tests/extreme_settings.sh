#!/bin/sh
# polymesh at the ends of every setting's range: cell sizes from a thousandth of a millimetre
# to a thousand kilometres, heights as small and as large, gaps, label depths, and the fit
# print's, labels', plate's and tray's commands over them. Each run must end with its print
# file, or with status 1 and one line of error; never with a signal or a second message.
#   extreme_settings.sh POLYMESH WORK_DIR
polymesh=$1 work=$2/extreme_settings
rm -rf "$work" && mkdir -p "$work" || exit 2
trap 'rm -rf "$work"' EXIT
runs=0 files=0 refused=0
input() { # TYPE SIZE ZTOP TRAYGAP
  printf 'PolyminoType=%s\nPolyminoSquareSize=%s\nPolyminoZTop=%s\nPolyminoZBottom=0\n' "$1" "$2" "$3"
  printf 'TrayWall=2\nTrayFloor=1.5\nTrayDepth=4\nTrayGap=%s\n' "$4"
  printf 'start2d A=1 B=2 C=3 .=0\n.A..\n.ABB\n.CCC\nend2d\n'
}
check() { # CASE COMMAND...
  case=$1
  shift
  rm -f "$work/out.stl"
  "$polymesh" "$@" -o "$work/out.stl" >"$work/message" 2>&1
  status=$?
  runs=$((runs + 1))
  # Warnings of labels left out come before the end; they are not the run's message.
  errors=$(grep -v '^polymesh: piece .* has no label' "$work/message")
  if [ "$status" -eq 0 ]; then
    [ -s "$work/out.stl" ] || { echo "FAIL: $case: status 0 and no print file"; exit 1; }
    files=$((files + 1))
  elif [ "$status" -eq 1 ]; then
    [ "$(printf '%s\n' "$errors" | wc -l)" -eq 1 ] && [ "${errors#error: }" != "$errors" ] ||
      { echo "FAIL: $case: status 1 with: $errors"; exit 1; }
    [ ! -e "$work/out.stl" ] || { echo "FAIL: $case: a print file beside the error"; exit 1; }
    refused=$((refused + 1))
  else
    echo "FAIL: $case: status $status: $errors"
    exit 1
  fi
}
for type in 0 5 9; do
  for size in 0.001 10 4000 10000000 1000000000; do
    for ztop in 0.001 6 1000000000; do
      for gap in 0 100; do
        input "$type" "$size" "$ztop" "$gap" >"$work/in.txt"
        at="type $type, size $size, top $ztop, tray gap $gap"
        check "fit, $at" fit "$work/in.txt"
        check "labels, $at" pieces "$work/in.txt" --labels top --assembled
        check "plate, $at" pieces "$work/in.txt"
        check "tray, $at" tray "$work/in.txt" --labels
      done
    done
  done
done
# The options at their bounds, on cells of an ordinary size and the extreme ones.
for size in 10 10000000; do
  input 5 "$size" 6 0.3 >"$work/in.txt"
  for depth in 0.000001 10000; do
    check "fit, size $size, label depth $depth" fit "$work/in.txt" --label-depth "$depth"
    check "labels, size $size, label depth $depth" pieces "$work/in.txt" --labels bottom --label-depth "$depth"
    check "tray, size $size, label depth $depth" tray "$work/in.txt" --labels --label-depth "$depth"
  done
  check "fit, size $size, gaps at their bounds" fit "$work/in.txt" --gaps 0.000001,5
  check "plate, size $size, the smallest bed" pieces "$work/in.txt" --bed 0.001,0.001 --spacing 10000
  check "plate, size $size, the largest bed" pieces "$work/in.txt" --bed 10000,10000 --spacing 0
  check "kit, size $size, few segments" kit "$work/in.txt" --labels --segments 3
done
[ "$files" -gt 0 ] && [ "$refused" -gt 0 ] || { echo "FAIL: $files files, $refused refusals"; exit 1; }
echo "passed: $runs runs, $files print files, $refused refused with one message"
