#!/usr/bin/env python3
"""Benchmark of engraved labels: polymesh pieces with and without --labels.

For the twelve pentominoes (the 6x10 rectangle, cells of 10 mm, z from 0 to 6) of every
PolyminoType and both print formats, every round runs `polymesh pieces` without labels and with
`--labels top`, in turns, each timed as a whole process; the ratio of a case is the median
time with labels over the median time without. The target: at most 2.

    labels_bench.py --bin BUILD_DIR [--runs N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

RATIO_TARGET = 2.0
PIECES = "PolyminoType={type}\nPolyminoSquareSize=10\nPolyminoZTop=6\nPolyminoZBottom=0\n"
PENTOMINOES = ["VZLLLLUUUI", "VZZZWLUXUI", "VVVZWWXXXI", "YYYYFWWXTI", "PPYFFFNNTI", "PPPFNNNTTT"]
LETTERS = "VZLUIWXYFPNT"


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()
    polymesh = os.path.join(args.bin, "polymesh", "polymesh")
    work = os.path.join(args.bin, "bench", "labels")
    os.makedirs(work, exist_ok=True)
    definitions = " ".join(f"{c}={i + 1}" for i, c in enumerate(LETTERS))
    print("| case | without labels | with labels | ratio |")
    print("|---|---|---|---|")
    worst = 0.0
    for t in range(10):
        path = os.path.join(work, f"pentominoes_{t}.txt")
        with open(path, "w") as f:
            f.write(PIECES.format(type=t) + "start2d " + definitions + "\n" +
                    "\n".join(PENTOMINOES) + "\nend2d\n")
        for ext in ("stl", "3mf"):
            out = os.path.join(work, f"pentominoes_{t}.{ext}")
            plain, labelled = [], []
            for _ in range(args.runs):
                plain.append(timed([polymesh, "pieces", path, "-o", out]))
                labelled.append(timed([polymesh, "pieces", path, "-o", out, "--labels", "top"]))
            a, b = statistics.median(plain), statistics.median(labelled)
            worst = max(worst, b / a)
            print(f"| pentominoes type {t} {ext} | {a * 1000:.1f} ms | {b * 1000:.1f} ms | "
                  f"{b / a:.2f} |")
    print(f"\nworst ratio {worst:.2f}, target at most {RATIO_TARGET}")
    return 0 if worst <= RATIO_TARGET else 1


if __name__ == "__main__":
    sys.exit(main())
