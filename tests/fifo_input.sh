#!/bin/sh
# Runs a program with one of its input files replaced by a named pipe that nobody writes to,
# and checks that the pipe is refused at once: status 1 and only the line
# "error: FILE cannot be read". A program that opened the pipe the usual way would wait for a
# writer forever; it is stopped after 10 seconds.
#   fifo_input.sh WORK_DIR INPUT_DIR PROGRAM ARG...
# The program runs in INPUT_DIR; an ARG of FIFO stands for the pipe.
work=$1 inputs=$2 program=$3
shift 3
fifo=$work/fifo_input_$$
trap 'rm -f "$fifo"' EXIT
mkfifo "$fifo" || exit 2

for arg; do
  shift
  if [ "$arg" = FIFO ]; then set -- "$@" "$fifo"; else set -- "$@" "$arg"; fi
done
cd "$inputs" || exit 2
output=$(timeout 10 "$program" "$@"; echo "status $?")
expected="error: $fifo cannot be read
status 1"
if [ "$output" != "$expected" ]; then
  printf 'output and status (124: stopped after 10 seconds):\n%s\nexpected:\n%s\n' "$output" "$expected"
  exit 1
fi
