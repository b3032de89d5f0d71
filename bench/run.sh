#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and runs the
# benchmark on them. Arguments go to bench.py: --runs N, --warmup N, --only TEXT.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench/run.sh needs $tool (Debian: python3, time)"; exit 2; }
done
cmake --preset release >/dev/null
if ! cmake --build --preset release >build-release/build.log 2>&1; then
  cat build-release/build.log
  exit 1
fi
exec python3 bench/bench.py --bin build-release "$@"
