#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and runs the
# polymesh benchmark on them. Arguments go to polymesh_bench.py: --runs N, --only TEXT,
# --no-openscad, --openscad-limit SECONDS, --openscad-jobs N.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build_release.sh python3 /usr/bin/time
exec python3 bench/polymesh_bench.py --bin build-release "$@"
