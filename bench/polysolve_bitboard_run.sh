#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/), polysolve_matrix
# and polysolve_bitboard among them, and runs polysolve beside the bitboard search.
# Arguments go to polysolve_bitboard_bench.py: --runs N, --only TEXT, --polysolve BINARY.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build_release.sh python3
exec python3 bench/polysolve_bitboard_bench.py --bin build-release "$@"
