#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and times
# polychallenge side by side (bench/side_by_side.py): 48 challenges of the twelve pentominoes in 6 by 10
# on 8 threads against 1, and the whole --subsets 5 list on 8 threads against 1. Prints the
# machine's load before and after, to go with the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build_release.sh python3 /usr/bin/time
program=build-release/polychallenge/polychallenge
pieces=examples/piecegen/pentominoes.txt
uptime
python3 bench/side_by_side.py -n 5 --vs "$program $pieces --count 48 --jobs 1" -- \
  "$program" "$pieces" --count 48 --jobs 8
python3 bench/side_by_side.py -n 5 --vs "$program $pieces --subsets 5 --jobs 1" -- \
  "$program" "$pieces" --subsets 5 --jobs 8
uptime
