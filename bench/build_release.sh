# Sourced by the benchmarks' run scripts, from the top of the source tree:
#
#   . bench/build_release.sh TOOL...
#
# Stops with status 2 unless every TOOL is on the PATH, then builds the optimised programs
# (the `release` preset, into build-release/), showing the build's log when it fails.
for tool in "$@"; do
  command -v "$tool" >/dev/null ||
    { echo "$0 needs $* (Debian: python3, time, and nodejs, npm for polysolve's)"; exit 2; }
done
cmake --preset release >/dev/null
if ! cmake --build --preset release >build-release/build.log 2>&1; then
  cat build-release/build.log
  exit 1
fi
