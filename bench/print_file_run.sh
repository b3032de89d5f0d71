#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and runs the
# print-file benchmark on them: polymesh's 3MF beside its STL, and its start-up beside `true`.
# Arguments go to print_file_bench.py: --runs N.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build_release.sh python3 /usr/bin/time
exec python3 bench/print_file_bench.py --bin build-release "$@"
