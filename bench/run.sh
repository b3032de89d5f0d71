#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and runs the
# benchmark on them. Arguments go to bench.py: --runs N, --warmup N, --only TEXT.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench/run.sh needs $tool (Debian: python3, time)"; exit 2; }
done
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
exec python3 bench/bench.py --bin build-release "$@"
