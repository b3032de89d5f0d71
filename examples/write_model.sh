#!/bin/sh
# Writes the standard output of a program into a model file, through a temporary file, so
# that a failed run leaves no model behind and shows its message instead.
#
#   write_model.sh OUTPUT PROGRAM ARG...
out=$1
shift
if "$@" >"$out.tmp"; then
  mv "$out.tmp" "$out"
else
  cat "$out.tmp" >&2
  rm -f "$out" "$out.tmp"
  exit 1
fi
