#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and runs the
# benchmark on them. Arguments go to bench.py: --runs N, --warmup N, --only TEXT.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build_release.sh python3 /usr/bin/time
exec python3 bench/bench.py --bin build-release "$@"
