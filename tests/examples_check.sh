#!/bin/sh
# Configures and builds the `examples` preset in a folder of its own as on a machine without
# GoogleTest (CMake is told it cannot be found), and checks that every example model comes
# out as the main build makes it: byte for byte, but for 3MF files, whose zip archive carries
# the time it was written, and which must only be there.
#   examples_check.sh SOURCE_DIR WORK_DIR MAIN_MODELS_DIR
source=$1 work=$2 models=$3
rm -rf "$work"
cd "$source" || exit 2
if ! { cmake --preset examples -B "$work" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON &&
       cmake --build "$work" --target examples; } >"$work.log" 2>&1; then
  cat "$work.log"
  echo "FAILED: the examples preset does not build without GoogleTest"
  exit 1
fi
failed=0
count=0
for model in "$models"/*; do
  count=$((count + 1))
  case $model in
    *.3mf) [ -s "$work/models/${model##*/}" ] ||
             { echo "FAILED: ${model##*/} is missing"; failed=1; } ;;
    *) cmp -s "$model" "$work/models/${model##*/}" ||
         { echo "FAILED: ${model##*/} differs or is missing"; failed=1; } ;;
  esac
done
[ "$count" -gt 0 ] || { echo "FAILED: the main build has no example models in $models"; failed=1; }
exit $failed
