#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and, beside them,
# polysolve of the same source as RelWithDebInfo (-O2 -g, the presets' build before they were
# optimised), then compares the two on boards of two words. Arguments go to
# build_type_bench.py: --runs N.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build_release.sh python3
o2=build-release/bench/relwithdebinfo
cmake -S . -B "$o2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPUZZLE_TESTS=OFF >"$o2.log" 2>&1
cmake --build "$o2" -j 4 --target polysolve >>"$o2.log" 2>&1 || { cat "$o2.log"; exit 1; }
exec python3 bench/build_type_bench.py --o3 build-release/polysolve/polysolve \
  --o2 "$o2/polysolve/polysolve" --work build-release/bench/build-type "$@"
