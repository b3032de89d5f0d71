#!/bin/sh
# polysolve's long searches: the progress line on a terminal, and the three ways of cutting a
# search short (Ctrl-C, SIGTERM, --time-limit), each off a terminal and on one.
#
#   polysolve_terminal.sh POLYSOLVE INPUT_DIR
#
# The search is the twelve pentominoes and the square on a chessboard (16146 solutions, a few
# seconds on one thread), cut short long before its end. Every run prints solutions, so that
# it lists them all: a count alone skips the listing and ends sooner.
set -u
polysolve=$1
pieces=$2/polysolve/pentominoes_and_square.txt
board=$2/polysolve/square_8x8.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The output of a search cut short: the count so far marked partial with the given reason, how
# much was searched, and the solutions found, up to the 3 asked for.
check_partial() { # FILE REASON CAUSE WHY
  first=$(sed -n 1p "$1")
  echo "$first" | grep -Eq "^[0-9]+ solutions \\(partial: $2\\)\$" || fail "$4: first line: $first"
  count=${first%% *}
  [ "$count" -lt 16146 ] || fail "$4: a partial count of $count"
  sed -n 2p "$1" | grep -Eq "^searched [0-9]+ of [0-9]+ parts of the search before the $3; the region has 8 symmetries" ||
    fail "$4: second line: $(sed -n 2p "$1")"
  blocks=$(grep -c '^start2d' "$1")
  [ "$blocks" -eq 3 ] || [ "$blocks" -eq "$count" ] || fail "$4: $blocks solutions printed of $count"
}

# Off a terminal: SIGINT and SIGTERM half a second in, and a time limit of half a second.
for signal in INT TERM; do
  "$polysolve" "$pieces" "$board" --jobs 1 --print 3 > "$work/out" 2> "$work/err" &
  pid=$!
  sleep 0.5
  kill -$signal "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq 130 ] || fail "status $status after SIG$signal, expected 130"
  check_partial "$work/out" interrupted interrupt "SIG$signal"
  [ ! -s "$work/err" ] || fail "standard error not a terminal, but written: $(cat "$work/err")"
done
start=$(date +%s.%N)
"$polysolve" "$pieces" "$board" --jobs 2 --print 3 --time-limit 0.5 > "$work/out" 2> "$work/err"
status=$?
end=$(date +%s.%N)
[ "$status" -eq 130 ] || fail "status $status after the time limit, expected 130"
check_partial "$work/out" "time limit" "time limit" "--time-limit"
awk -v s="$start" -v e="$end" 'BEGIN { exit !(e - s >= 0.5 && e - s < 5) }' ||
  fail "a time limit of 0.5 s ended the run after $start to $end"
interrupted=$count

# On a terminal: a progress line redrawn at most four times a second, then the time taken;
# ended by SIGINT after a second and a half, so that the test takes as long on any build.
start=$(date +%s.%N)
script -qec "timeout -s INT 1.5 \"$polysolve\" \"$pieces\" \"$board\" --jobs 1 --print 1" /dev/null \
  > "$work/tty"
end=$(date +%s.%N)
grep -q 'solutions (partial: interrupted)' "$work/tty" || fail "no partial count on the terminal"
grep -q 'solutions so far, [0-9]*% searched, [0-9.]* s' "$work/tty" || fail "no progress line"
grep -q 'searched in [0-9.]* s on 1 thread' "$work/tty" || fail "no time taken"
redraws=$(grep -o 'solutions so far' "$work/tty" | wc -l)
awk -v n="$redraws" -v s="$start" -v e="$end" 'BEGIN { exit !(n >= 1 && n <= (e - s) * 4 + 2) }' ||
  fail "$redraws redraws from $start to $end"
# SIGTERM and the time limit on a terminal.
script -qec "timeout -s TERM 1 \"$polysolve\" \"$pieces\" \"$board\" --jobs 1 --print 1" /dev/null \
  > "$work/tty"
grep -q 'solutions (partial: interrupted)' "$work/tty" || fail "no partial count after SIGTERM"
script -qec "\"$polysolve\" \"$pieces\" \"$board\" --jobs 1 --print 1 --time-limit 1; echo status \$?" \
  /dev/null > "$work/tty"
grep -q 'solutions (partial: time limit)' "$work/tty" || fail "no partial count after the limit"
grep -q 'status 130' "$work/tty" || fail "status after the time limit on a terminal"
echo "passed: interrupted at $count solutions, time limit at $interrupted; $redraws redraws"
