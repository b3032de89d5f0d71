#!/usr/bin/env python3
"""Times two commands as whole processes, in turns, and prints each one's minimum, median and
maximum wall time and their ratio of medians. Running them in turns lets a burst of load from
elsewhere on the machine fall on both alike.

    side_by_side.py [-n RUNS] --vs "COMMAND B" -- COMMAND A ...
"""

import argparse
import shlex
import statistics
import subprocess
import sys
import time


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-n", type=int, default=5, help="timed runs of each, after one warm-up")
    parser.add_argument("--vs", required=True, help="command B, as one shell word list")
    parser.add_argument("a", nargs=argparse.REMAINDER, help="command A")
    args = parser.parse_args()
    a = args.a[1:] if args.a[:1] == ["--"] else args.a
    b = shlex.split(args.vs)
    if not a:
        parser.error("command A is missing")
    timed(a), timed(b)
    times = {"A": [], "B": []}
    for _ in range(args.n):
        times["A"].append(timed(a))
        times["B"].append(timed(b))
    for name, command in (("A", a), ("B", b)):
        t = times[name]
        print(f"{name}: {shlex.join(command)}")
        print(f"   min {min(t):.3f} s  median {statistics.median(t):.3f} s  max {max(t):.3f} s")
    print(f"A/B (medians): {statistics.median(times['A']) / statistics.median(times['B']):.3f}")


if __name__ == "__main__":
    sys.exit(main())
