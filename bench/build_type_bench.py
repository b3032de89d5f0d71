#!/usr/bin/env python3
"""polysolve built as users get it (Release, -O3) beside the RelWithDebInfo build (-O2 -g)
that the presets made before, on boards of two words (65 to 128 cells).

Both binaries run the same files one after the other in every round (the order alternating),
so that load from other jobs falls on both; times are wall times of the whole process,
medians over the rounds, and the ratio is the median of O2 / O3 within rounds. Each run's
count is checked against the other's.

    build_type_bench.py --o3 BINARY --o2 BINARY --work DIR [--runs N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = os.path.join(HERE, "..", "tests", "golden", "inputs", "polysolve")


def run(binary, args):
    start = time.perf_counter()
    out = subprocess.run([binary] + args, check=True, capture_output=True, text=True).stdout
    return time.perf_counter() - start, out.split("\n", 1)[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--o3", required=True)
    parser.add_argument("--o2", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, default=5)
    options = parser.parse_args()
    os.makedirs(options.work, exist_ok=True)
    rect_5x18 = os.path.join(options.work, "rect_5x18.txt")
    with open(rect_5x18, "w") as f:
        f.write("start2d #=1\n" + ("#" * 18 + "\n") * 5 + "end2d\n")
    inp = lambda name: os.path.join(INPUTS, name)
    osp = inp("one_sided_pentominoes.txt")
    # name, arguments, threads, rounds (None: --runs)
    cases = [
        ("one-sided pentominoes 3x30 (90 cells)", [osp, inp("rect_3x30.txt"), "--one-sided"], 1,
         None),
        ("pentominoes, a bar and a domino 22x3 (66 cells)",
         [inp("pentominoes_bar_domino.txt"), inp("rect_22x3.txt")], 1, None),
        ("one-sided pentominoes 5x18 (90 cells)", [osp, rect_5x18, "--one-sided"], 8, 3),
    ]
    print(f"load average before: {os.getloadavg()[0]:.1f}\n")
    print("| case | threads | count | -O2 -g s | -O3 s | -O2 / -O3 |")
    print("|---|---:|---|---:|---:|---:|")
    for name, args, threads, runs in cases:
        full = args + ["--jobs", str(threads)]
        o2_times, o3_times, ratios = [], [], []
        for i in range(runs or options.runs):
            order = [options.o2, options.o3] if i % 2 == 0 else [options.o3, options.o2]
            got = {binary: run(binary, full) for binary in order}
            if got[options.o2][1] != got[options.o3][1]:
                sys.exit(f"{name}: the counts differ: {got}")
            o2_times.append(got[options.o2][0])
            o3_times.append(got[options.o3][0])
            ratios.append(got[options.o2][0] / got[options.o3][0])
        print(f"| {name} | {threads} | {got[options.o3][1]} | {statistics.median(o2_times):.3f} | "
              f"{statistics.median(o3_times):.3f} | {statistics.median(ratios):.2f} |")
    print(f"\nload average after: {os.getloadavg()[0]:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
