#!/usr/bin/env python3
"""polysolve on puzzles of cubes: the whole run, start to exit, against its goals.

Each case runs polysolve as a whole process (reading, building, the search and the output all
count) on the threads given; the time is the median of the rounds. The counts are checked
against the known ones. The load average is printed first and last, since the machine is
shared. Status 1 when a goal is missed.

    polysolve_cubes_bench.py --bin BUILD_DIR [--runs N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = os.path.join(HERE, "..", "tests", "golden", "inputs", "polysolve")


def inp(name):
    return os.path.join(INPUTS, name)


PENT = inp("cubes_solid_pentominoes.txt")
# name, arguments, threads, solutions, goal in seconds (None: a figure only), rounds (None:
# --runs)
CASES = [
    ("Soma cube", [inp("cubes_soma.txt")], 1, 240, 0.050, None),
    ("tetracubes 2x4x4", [inp("cubes_tetracubes.txt")], 1, 695, None, None),
    ("solid pentominoes 2x3x10", [PENT, inp("cubes_box_10x3x2.txt")], 1, 12, None, None),
    ("solid pentominoes 2x5x6", [PENT, inp("cubes_box_6x5x2.txt")], 1, 264, None, None),
    ("solid pentominoes 3x4x5", [PENT], 8, 3940, 5.0, 3),
    ("solid pentominoes 3x4x5", [PENT], 1, 3940, None, 1),
]


def load():
    return " ".join(f"{x:.1f}" for x in os.getloadavg())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--runs", type=int, default=11)
    options = parser.parse_args()
    polysolve = os.path.join(options.bin, "polysolve", "polysolve")
    print(f"load average at the start: {load()}")
    print("| case | threads | solutions | polysolve s (median) | goal |")
    print("|---|---:|---:|---:|---|")
    missed = False
    for name, args, threads, solutions, goal, rounds in CASES:
        times = []
        for _ in range(rounds or options.runs):
            start = time.perf_counter()
            out = subprocess.run([polysolve] + args + ["--jobs", str(threads)], check=True,
                                 capture_output=True, text=True).stdout
            times.append(time.perf_counter() - start)
            if int(out.split()[0]) != solutions:
                sys.exit(f"{name}: polysolve counted {out.split()[0]}, not {solutions}")
        median = statistics.median(times)
        verdict = ""
        if goal is not None:
            met = median < goal
            missed = missed or not met
            verdict = f"under {goal:g} s: {'met' if met else 'MISSED'}"
        print(f"| {name} | {threads} | {solutions:,} | {median:.3f} | {verdict} |", flush=True)
    print(f"load average at the end: {load()}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
