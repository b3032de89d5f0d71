#!/bin/sh
# polychallenge's long runs: the progress line on a terminal, and the ways of cutting a run
# short (SIGINT, SIGTERM, --time-limit), which write the challenges found so far.
#
#   polychallenge_terminal.sh POLYCHALLENGE INPUT_DIR
#
# The run asks for far more challenges of the twelve pentominoes in 6 by 10 than it can make
# in the time it is given.
set -u
polychallenge=$1
pieces=$2/polysolve/pentominoes.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The output of a run cut short: the count marked partial with the given reason, the tries
# made before the cause, and every challenge counted written with its solution.
check_partial() { # FILE REASON CAUSE WHY
  first=$(sed -n 1p "$1")
  echo "$first" | grep -Eq "^[0-9]+ challenges? \\(partial: $2\\)\$" || fail "$4: first line: $first"
  count=${first%% *}
  sed -n 2p "$1" | grep -Eq "^[0-9]+ distinct minimal challenges? in [0-9]+ tr(y|ies) before the $3; the board has 60 cells" ||
    fail "$4: second line: $(sed -n 2p "$1")"
  blocks=$(grep -c '^start2d' "$1")
  [ "$blocks" -eq $((2 * count)) ] || fail "$4: $blocks blocks for $count challenges"
  [ "$(grep -c '^Solution [0-9]*:$' "$1")" -eq "$count" ] || fail "$4: solutions missing"
}

# The signal comes after a pause, longer each time while the run had found nothing yet (a
# loaded machine, a sanitizer build).
for signal in INT TERM; do
  for pause in 0.5 1 2 4 8; do
    "$polychallenge" "$pieces" --count 100000 --jobs 2 > "$work/out" 2> "$work/err" &
    pid=$!
    sleep $pause
    kill -$signal "$pid"
    wait "$pid"
    status=$?
    [ "$status" -eq 130 ] || fail "status $status after SIG$signal, expected 130"
    check_partial "$work/out" interrupted interrupt "SIG$signal"
    [ ! -s "$work/err" ] || fail "standard error not a terminal, but written: $(cat "$work/err")"
    [ "$count" -eq 0 ] || break
  done
  [ "$count" -gt 0 ] || fail "SIG$signal: nothing written of what was found"
done
start=$(date +%s.%N)
"$polychallenge" "$pieces" --count 100000 --jobs 2 --time-limit 0.5 > "$work/out" 2> "$work/err"
status=$?
end=$(date +%s.%N)
[ "$status" -eq 130 ] || fail "status $status after the time limit, expected 130"
check_partial "$work/out" "time limit" "time limit" "--time-limit"
awk -v s="$start" -v e="$end" 'BEGIN { exit !(e - s >= 0.5 && e - s < 30) }' ||
  fail "a time limit of 0.5 s ended the run after $start to $end"

# On a terminal: the progress line, then the time taken.
script -qec "timeout -s INT 1.5 \"$polychallenge\" \"$pieces\" --count 100000 --jobs 1" /dev/null \
  > "$work/tty"
grep -q 'challenges (partial: interrupted)' "$work/tty" || fail "no partial count on the terminal"
grep -q '[0-9]* of 200000 distinct challenges to choose from, in [0-9]* tries' "$work/tty" ||
  fail "no progress line"
grep -q 'made in [0-9.]* s on 1 thread' "$work/tty" || fail "no time taken"
echo "passed: cut short at $count challenges"
