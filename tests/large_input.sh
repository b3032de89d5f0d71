#!/bin/sh
# Runs a program with one of its input files replaced by a sparse file of over 2 GiB, made
# here at run time, and checks that the file is refused without being read: status 1 and
# only the line "error: FILE cannot be read". Allocations are capped at 1 GiB (by the address
# space limit, or by AddressSanitizer's own limit in a sanitizer build), so a program that
# tried to load the file whole would fail instead of passing slowly.
#   large_input.sh WORK_DIR plain|sanitized INPUT_DIR PROGRAM ARG...
# The program runs in INPUT_DIR; an ARG of LARGE stands for the large file.
work=$1 build=$2 inputs=$3 program=$4
shift 4
large=$work/large_input_$$.txt
trap 'rm -f "$large"' EXIT
truncate -s 2049M "$large" || exit 2

for arg; do
  shift
  if [ "$arg" = LARGE ]; then set -- "$@" "$large"; else set -- "$@" "$arg"; fi
done
cd "$inputs" || exit 2
if [ "$build" = sanitized ]; then
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=1024"
  export ASAN_OPTIONS
else
  ulimit -v 1048576
fi
output=$("$program" "$@"; echo "status $?")
expected="error: $large cannot be read
status 1"
if [ "$output" != "$expected" ]; then
  printf 'output and status:\n%s\nexpected:\n%s\n' "$output" "$expected"
  exit 1
fi
