#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and runs the
# polymesh benchmark on them. Arguments go to polymesh_bench.py: --runs N, --only TEXT,
# --no-openscad, --openscad-limit SECONDS, --openscad-jobs N.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench/polymesh_run.sh needs $tool (Debian: python3, time)"; exit 2; }
done
cmake --preset release >/dev/null
if ! cmake --build --preset release >build-release/build.log 2>&1; then
  cat build-release/build.log
  exit 1
fi
exec python3 bench/polymesh_bench.py --bin build-release "$@"
