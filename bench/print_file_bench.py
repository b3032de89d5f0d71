#!/usr/bin/env python3
"""polymesh's 3MF beside its STL of the same solids, and its start-up beside `true`.

The largest set of solids, a 99 by 99 drawing of single cells at PolyminoType 7 (9,801
pieces), written as STL and as 3MF in every round, one after the other (the order
alternating), so that load from other jobs falls on both; times are wall times of the whole
process, medians over the rounds, and the ratio is the median of 3MF / STL within rounds. Peak
memory is "Maximum resident set size" of /usr/bin/time -v for one more run of each. The 3MF is
then read back: its model entry must be there and whole (Python's zipfile checks its CRC).
`polymesh --version` and `true` are timed the same way, in many more rounds.

    print_file_bench.py --bin BUILD_DIR [--work DIR] [--runs N]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time
import zipfile

TIME_GOAL = 3.0  # 3MF time / STL time, at most
MEMORY_GOAL = 2.0  # 3MF peak memory / STL peak memory, at most
START_GOAL = 2.0  # polymesh --version time / true time, at most


def timed(argv):
    start = time.perf_counter_ns()
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    return (time.perf_counter_ns() - start) / 1e9


def peak_kib(argv):
    result = subprocess.run(["/usr/bin/time", "-v"] + argv, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=True)
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))


def side_by_side(a, b, runs):
    """Medians of a's and b's times and of a / b, over rounds of both in turn."""
    times_a, times_b, ratios = [], [], []
    for i in range(runs):
        if i % 2:
            tb, ta = timed(b), timed(a)
        else:
            ta, tb = timed(a), timed(b)
        times_a.append(ta)
        times_b.append(tb)
        ratios.append(ta / tb)
    return statistics.median(times_a), statistics.median(times_b), statistics.median(ratios)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--work")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    work = args.work or os.path.join(args.bin, "bench", "print_file")
    os.makedirs(work, exist_ok=True)
    polymesh = os.path.join(args.bin, "polymesh", "polymesh")
    drawing = os.path.join(work, "single_cells_99.txt")
    rows = ["".join("ABCD"[2 * (r % 2) + c % 2] for c in range(99)) for r in range(99)]
    with open(drawing, "w") as f:
        f.write("PolyminoType=7\nPolyminoSquareSize=10\nPolyminoZTop=6\nPolyminoZBottom=0\n"
                "start2d A=1 B=2 C=3 D=4\n" + "\n".join(rows) + "\nend2d\n")
    stl, threemf = (os.path.join(work, "single_cells_99." + ext) for ext in ("stl", "3mf"))
    write = lambda out: [polymesh, "pieces", drawing, "--bed", "1500,1500", "-o", out]

    print(f"load average before: {os.getloadavg()[0]:.1f}")
    t3mf, tstl, ratio = side_by_side(write(threemf), write(stl), args.runs)
    m3mf, mstl = peak_kib(write(threemf)), peak_kib(write(stl))
    with zipfile.ZipFile(threemf) as package:
        model = package.getinfo("3D/3dmodel.model")
        if package.testzip() is not None:
            sys.exit("the 3MF file is damaged")
    tversion, ttrue, start_ratio = side_by_side([polymesh, "--version"], ["true"], 20 * args.runs)
    print(f"load average after: {os.getloadavg()[0]:.1f}\n")

    rows = [
        ("99x99 single cells, type 7: 3MF / STL time", f"{t3mf:.3f} s / {tstl:.3f} s",
         ratio, TIME_GOAL),
        ("99x99 single cells, type 7: 3MF / STL peak memory", f"{m3mf:,} KiB / {mstl:,} KiB",
         m3mf / mstl, MEMORY_GOAL),
        ("`polymesh --version` / `true`", f"{tversion * 1000:.2f} ms / {ttrue * 1000:.2f} ms",
         start_ratio, START_GOAL),
    ]
    print("| case | figures | ratio | goal |")
    print("|---|---:|---:|---|")
    met = True
    for name, figures, value, goal in rows:
        ok = value <= goal
        met = met and ok
        print(f"| {name} | {figures} | {value:.2f} | <= {goal:.1f}: {'met' if ok else 'missed'} |")
    print(f"\n3MF: {os.path.getsize(threemf):,} bytes, its model {model.file_size:,} bytes of "
          f"text; STL: {os.path.getsize(stl):,} bytes")
    print(f"goals: {'met' if met else 'missed'}")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
