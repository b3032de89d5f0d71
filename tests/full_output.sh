#!/bin/sh
# Runs a program with its standard output on /dev/full (every write fails with "no space")
# and checks that the run is not reported as a success: status 1 and one line on standard error.
#   full_output.sh INPUT_DIR PROGRAM [ARG...]
cd "$1" || exit 2
shift
errors=$("$@" 2>&1 >/dev/full)
status=$?
expected="error: standard output could not be written"
if [ "$status" -ne 1 ] || [ "$errors" != "$expected" ]; then
  echo "status $status (expected 1), standard error: '$errors' (expected '$expected')"
  exit 1
fi
