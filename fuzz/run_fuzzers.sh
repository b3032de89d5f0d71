#!/usr/bin/env bash
# Builds the fuzz targets and runs each in turn for SECONDS, seeded from the golden test
# inputs. Fails if any target reports a crash, a sanitizer error, a leak, a hang or a failed
# check; the input that caused it is kept in build-fuzz/findings/.
#
#   fuzz/run_fuzzers.sh SECONDS [TARGET...]
#
# The corpus each target grows is kept in build-fuzz/corpus/ for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run_fuzzers.sh SECONDS [TARGET...]}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(number_scan_fuzz key_lookup_fuzz object2d_fuzz piecegen_fuzz diamondgen_fuzz
           boardgen_fuzz traygen_fuzz polysolve_fuzz polychallenge_fuzz polymesh_fuzz
           cubegen_fuzz)
fi

inputs=tests/golden/inputs
work=build-fuzz
mkdir -p "$work/findings"
if ! cmake --workflow --preset fuzz >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  exit 1
fi

# Seeds: every golden input file; for diamondgen the pairs of files its golden cases name,
# joined by the "%%%" at which its target splits an input in two.
make_seeds() {
  local target=$1 seeds=$2
  rm -rf "$seeds"
  mkdir -p "$seeds"
  if [ "$target" = diamondgen_fuzz ]; then
    local n=0 name status program argv0 sizes polyomino rest
    while read -r name status program argv0 sizes polyomino rest; do
      [ "$program" = diamondgen ] && [ -f "$inputs/$sizes" ] && [ -f "$inputs/$polyomino" ] || continue
      { cat "$inputs/$sizes"; printf '%%%%%%'; cat "$inputs/$polyomino"; } >"$seeds/$((n += 1))"
    done <tests/golden/cases.txt
  else
    find "$inputs" -type f -exec cp --backup=numbered -t "$seeds" {} +
  fi
  # polymesh: also the command lines of its golden cases, before a "%%%" and the first file.
  if [ "$target" = polymesh_fuzz ]; then
    local n=0 name status program argv0 args word file
    while read -r name status program argv0 args; do
      [ "$program" = polymesh ] || continue
      file=
      for word in $args; do
        [ -z "$file" ] && [ -f "$inputs/$word" ] && file=$inputs/$word
      done
      [ -n "$file" ] || continue
      { printf '%s%%%%%%' "$args"; cat "$file"; } >"$seeds/cli-$((n += 1))"
    done <tests/golden/cases.txt
  fi
}

passed=0 failed=0
for target in "${targets[@]}"; do
  corpus=$work/corpus/$target
  seeds=$work/seeds/$target
  log=$work/$target.log
  mkdir -p "$corpus"
  make_seeds "$target" "$seeds"
  status=0
  "$work/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -dict=fuzz/keywords.dict -print_final_stats=1 \
    -artifact_prefix="$work/findings/$target-" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ "$status" -eq 0 ]; then
    echo "$target: ${runs:-?} runs in ${seconds} s, no finding"
    passed=$((passed + 1))
  else
    echo "$target: FAILED (status $status), see $log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*check failed|.*runtime error)' "$log" | head -5 || true
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
