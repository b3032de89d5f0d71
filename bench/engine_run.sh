#!/bin/sh
# The engine's benchmark: builds the optimised native programs (preset release) and the web
# site (preset web), then runs bench/engine_bench.mjs, which compares them and measures the
# engine in headless Chromium. Needs emscripten, node, `npm ci` in web/ and Debian's chromium.
#   bench/engine_run.sh [--runs N]
set -e
cd "$(dirname "$0")/.."
command -v node >/dev/null || { echo "$0 needs node"; exit 2; }
cmake --preset release >/dev/null
mkdir -p build-release
cmake --build --preset release >build-release/build.log 2>&1 || { cat build-release/build.log; exit 1; }
cmake --workflow --preset web >build-release/web.log 2>&1 || { cat build-release/web.log; exit 1; }
exec node bench/engine_bench.mjs "$@"
