#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and, beside them,
# polysolve as it stood at BASELINE (default 2ea67da, the commit before first solutions,
# shares, one-sided mirrors and --write), then compares the two on large puzzles. Arguments go
# to polysolve_large_bench.py: --runs N, --only TEXT.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build_release.sh python3 /usr/bin/time git
base=${POLYSOLVE_BASELINE:-2ea67da}
src=build-release/bench/baseline-$base
if [ ! -x "$src/build/polysolve/polysolve" ]; then
  rm -rf "$src"
  mkdir -p "$src"
  git archive "$base" | tar -x -C "$src"
  cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPUZZLE_TESTS=OFF \
    >"$src/build.log" 2>&1
  cmake --build "$src/build" -j 4 --target polysolve >>"$src/build.log" 2>&1 || { cat "$src/build.log"; exit 1; }
fi
exec python3 bench/polysolve_large_bench.py --new build-release/polysolve/polysolve \
  --old "$src/build/polysolve/polysolve" --work build-release/bench/polysolve-large "$@"
