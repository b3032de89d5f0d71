#!/usr/bin/env bash
# Builds the optimised programs (the `release` preset, into build-release/) and times the
# labelled tray of a 99 by 99 checkerboard of two characters, 9,801 one-cell pieces: refused
# on the default bed (target: within 1 s) and made on a 2000 by 2000 mm one (target: within
# 3 s). Each is run RUNS times (the first argument, default 3) under /usr/bin/time.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/build_release.sh python3 /usr/bin/time
runs=${1:-3}
work=build-release/bench
mkdir -p "$work"
python3 - "$work/tray_checkerboard.txt" <<'PY'
import sys
rows = ["".join("A" if (r + c) % 2 == 0 else "B" for c in range(99)) for r in range(99)]
with open(sys.argv[1], "w") as f:
    f.write("PolyminoType=6\nPolyminoSquareSize=10\nPolyminoZTop=5\nPolyminoZBottom=0\n"
            "TrayWall=2\nTrayFloor=1.5\nTrayDepth=4\nTrayGap=0.1\n"
            "start2d A=1 B=2\n" + "\n".join(rows) + "\nend2d\n")
PY
polymesh=build-release/polymesh/polymesh
# The refusal ends with status 1, which the pipe would otherwise pass to set -e.
for bed in default 2000,2000; do
  args=(tray "$work/tray_checkerboard.txt" -o "$work/tray_checkerboard.3mf" --labels top)
  [ "$bed" = default ] || args+=(--bed "$bed")
  for ((i = 0; i < runs; ++i)); do
    /usr/bin/time -f "bed $bed: %e s wall, %M KiB peak, status %x" "$polymesh" "${args[@]}" \
      2>&1 >/dev/null | grep '^bed ' || true
  done
done
