#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and times
# polymesh pieces with and without engraved labels. Arguments go to labels_bench.py: --runs N.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build_release.sh python3
exec python3 bench/labels_bench.py --bin build-release "$@"
