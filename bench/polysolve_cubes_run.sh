#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and times polysolve
# on the puzzles of cubes against its goals. Arguments go to polysolve_cubes_bench.py: --runs N.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build_release.sh python3
exec python3 bench/polysolve_cubes_bench.py --bin build-release "$@"
