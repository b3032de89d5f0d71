# Steps shared by the test cases that run OpenSCAD or PrusaSlicer; sourced by their scripts.

# require TOOL PACKAGE WHAT: goes on only where TOOL is installed. Elsewhere the case is
# skipped (status 77), except under CI (CI set in the environment), where it fails.
require() {
  command -v "$1" >/dev/null 2>&1 && return 0
  if [ -n "${CI:-}" ]; then
    echo "$1 is not installed; under CI the $3 must run (apt-get install $2)"
    exit 1
  fi
  echo "$1 is not installed: $3 skipped (apt-get install $2 to run it)"
  exit 77
}

# generate MODEL PROGRAM ARG...: writes the program's model into MODEL, or shows what it wrote
# and fails the case.
generate() {
  generated=$1
  shift
  "$@" >"$generated" && return 0
  echo "$* failed:"
  cat "$generated"
  exit 1
}

# render OUTPUT FN MODEL: renders MODEL with OpenSCAD and $fn set to FN into OUTPUT (STL or
# OFF, by its extension). OpenSCAD ends with status 0 even when it drops a broken solid, so
# any line of its log (OUTPUT with the extension .log) with WARNING or ERROR fails the case.
render() {
  log=${1%.*}.log
  openscad -o "$1" -D "\$fn=$2" "$3" >"$log" 2>&1
  status=$?
  if [ "$status" -ne 0 ] || grep -q -E "WARNING|ERROR" "$log"; then
    echo "openscad ended with status $status on $3; its log:"
    cat "$log"
    exit 1
  fi
}
