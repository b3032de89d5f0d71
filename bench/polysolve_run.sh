#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/), installs the npm
# package dancing-links there (build-release/bench/polysolve-js) and runs the polysolve
# benchmark. Arguments go to polysolve_bench.py: --runs N, --js-runs N, --only TEXT.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build_release.sh python3 /usr/bin/time node npm
js=build-release/bench/polysolve-js
if [ ! -d "$js/node_modules/dancing-links" ]; then
  mkdir -p "$js"
  npm install --prefix "$js" --no-save --no-audit --no-fund dancing-links@4.3.10 >/dev/null
fi
exec python3 bench/polysolve_bench.py --bin build-release --js "$js" "$@"
