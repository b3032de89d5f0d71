#!/bin/sh
# polysolve's long searches: the progress line on a terminal, and Ctrl-C.
#
#   polysolve_terminal.sh POLYSOLVE INPUT_DIR
#
# The search is the twelve pentominoes and the square on a chessboard (16146 solutions, a few
# seconds on one thread), interrupted long before its end.
set -u
polysolve=$1
pieces=$2/polysolve/pentominoes_and_square.txt
board=$2/polysolve/square_8x8.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Ctrl-C: the count so far, marked partial, and status 130.
"$polysolve" "$pieces" "$board" --jobs 1 > "$work/out" 2> "$work/err" &
pid=$!
sleep 0.5
kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" -eq 130 ] || fail "status $status after SIGINT, expected 130"
first=$(sed -n 1p "$work/out")
echo "$first" | grep -Eq '^[0-9]+ solutions \(partial: interrupted\)$' || fail "first line: $first"
count=${first%% *}
[ "$count" -lt 16146 ] || fail "a partial count of $count"
sed -n 2p "$work/out" | grep -Eq '^searched [0-9]+ of [0-9]+ parts of the search before the interrupt$' ||
  fail "second line: $(sed -n 2p "$work/out")"
[ "$(wc -l < "$work/out")" -eq 2 ] || fail "more than two lines"
[ ! -s "$work/err" ] || fail "standard error not a terminal, but written: $(cat "$work/err")"

# On a terminal: a progress line redrawn at most four times a second, then the time taken;
# ended by SIGINT after a second and a half, so that the test takes as long on any build.
start=$(date +%s.%N)
script -qec "timeout -s INT 1.5 \"$polysolve\" \"$pieces\" \"$board\" --jobs 1" /dev/null \
  > "$work/tty"
end=$(date +%s.%N)
grep -q 'solutions (partial: interrupted)' "$work/tty" || fail "no partial count on the terminal"
grep -q 'solutions so far, [0-9]*% searched, [0-9.]* s' "$work/tty" || fail "no progress line"
grep -q 'searched in [0-9.]* s on 1 thread' "$work/tty" || fail "no time taken"
redraws=$(grep -o 'solutions so far' "$work/tty" | wc -l)
awk -v n="$redraws" -v s="$start" -v e="$end" 'BEGIN { exit !(n >= 1 && n <= (e - s) * 4 + 2) }' ||
  fail "$redraws redraws from $start to $end"
echo "passed: interrupted at $count solutions; $redraws redraws on the terminal"
