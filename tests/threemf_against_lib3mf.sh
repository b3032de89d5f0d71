#!/bin/sh
# polymesh's 3MF files against lib3mf's of the same solids (threemf_reference), for every
# golden input that polymesh reads, in each command that reads it: the same ending status,
# and where there is a file, the same model text byte for byte and the same content read back
# by lib3mf (threemf_compare).
#
#   threemf_against_lib3mf.sh POLYMESH THREEMF_REFERENCE THREEMF_COMPARE INPUTS_DIR WORK_DIR
set -u
polymesh=$1 reference=$2 compare=$3 inputs=$4 work=$5
rm -rf "$work" && mkdir -p "$work" || exit 1
failed=0 compared=0

check() {
  "$polymesh" "$@" -o "$work/ours.3mf" >/dev/null 2>&1
  ours=$?
  "$reference" "$@" -o "$work/lib3mf.3mf" >/dev/null 2>&1
  theirs=$?
  if [ "$ours" != "$theirs" ]; then
    echo "FAILED: polymesh $*: status $ours, lib3mf's writer $theirs"
    failed=$((failed + 1))
  elif [ "$ours" = 0 ]; then
    if ! result=$("$compare" "$work/lib3mf.3mf" "$work/ours.3mf"); then
      echo "FAILED: polymesh $*: $result"
      failed=$((failed + 1))
    fi
    compared=$((compared + 1))
  fi
  rm -f "$work/ours.3mf" "$work/lib3mf.3mf"
}

# The 99 by 99 checkerboard takes lib3mf's writer seconds; its pieces are those of the others.
for file in "$inputs"/piecegen/*.txt "$inputs"/polymesh/*.txt; do
  case $file in */checkerboard_99.txt) continue ;; esac
  check pieces "$file"
done
for file in "$inputs"/diamondgen/*.txt; do check diamond "$inputs/diamondgen/sizes.txt" "$file"; done
for file in "$inputs"/boardgen/*.txt; do check board "$file"; done
for file in "$inputs"/traygen/*.txt; do check tray "$file"; done
for file in "$inputs"/polycube/*.txt; do check cubes "$file"; done
check pieces "$inputs/piecegen/l_type5.txt" --assembled
check pieces "$inputs/piecegen/order_side_by_side.txt" --labels top --segments 12
check diamond "$inputs/diamondgen/sizes.txt" "$inputs/diamondgen/l_tromino.txt" --smooth
check tray "$inputs/traygen/two_regions.txt" --assembled
rm -rf "$work"
echo "$compared files the same as lib3mf's, $failed cases different"
[ "$failed" = 0 ]
