#!/usr/bin/env python3
"""Benchmark of the three generators on the largest inputs they accept.

For every case the program runs on a generated input with its standard output on /dev/null,
and in the same rounds `cat` copies the program's own output (saved to a file beforehand)
to /dev/null. Both are timed the same way: as a whole process, from just before it is
spawned to just after it has been reaped. Each round runs both, in turns, so that a burst of
load from elsewhere on the machine falls on the same round of both. The copy is the floor
that no generator of the same bytes can beat; the targets are about the median over the
rounds of the ratio program time / copy time.

The scaling rows also run the program on a 1x1 drawing in every round: its time is the cost
of starting the process, which the time per cell less start-up leaves out.

Peak memory is the "Maximum resident set size" that /usr/bin/time -v reports for one more
run of the program.

    bench.py --bin BUILD_DIR [--work DIR] [--runs N] [--warmup N] [--only TEXT]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

RATIO_TARGET = 5.0  # program time at most this many times the copy of its own output
FLATNESS_TARGET = 2.0  # time per cell may vary at most this much across drawing sizes
MEMORY_SLACK_KIB = 1024  # peak memory may not grow by more than this with output size

SETTINGS = "PolyminoType={type}\nPolyminoSquareSize=10\nPolyminoZTop=5\nPolyminoZBottom=0\n"
SIZES = "HG=0.1\nSIZE=10\nEDGE=1\nIBH=4\nTBH=2\nBOARDX={board}\nBOARDY={board}\nBOARDFLOOR=2\n"


# ----- drawings: lists of rows, '#' a cell of the piece value, '.' an empty cell -----

def full(side):
    return ["#" * side] * side


def checkerboard(side):
    return ["".join("#" if (r + c) % 2 == 0 else "." for c in range(side)) for r in range(side)]


def fishbone(side):
    """One piece without holes and with a corner on nearly every cell (9804 at 99x99).

    A spine down column 0 carries a branch on every fourth row (rows 1, 5, 9, ...); every
    branch carries one-cell teeth on every second column, above and below it. The rows
    between two branches' teeth stay empty but for the spine, so nothing closes a hole.
    """
    rows = []
    for r in range(side):
        if r % 4 == 1:
            row = "#" * side
        elif r % 4 == 2 or (r % 4 == 0 and r + 1 < side):
            row = "#" + "".join("#" if c % 2 == 0 else "." for c in range(1, side))
        else:
            row = "#" + "." * (side - 1)
        rows.append(row)
    return rows


def piece_file(polymino_type, rows):
    return (SETTINGS.format(type=polymino_type) + "start2d #=1 .=0\n" + "\n".join(rows)
            + "\nend2d\n")


def polyomino_file(rows):
    return "start2d #=1 .=0\n" + "\n".join(rows) + "\nend2d\n"


# ----- the cases -----

def make_cases(bindir, work):
    inputs = os.path.join(work, "inputs")
    os.makedirs(inputs, exist_ok=True)

    def write(name, text):
        path = os.path.join(inputs, name)
        with open(path, "w", newline="\n") as f:
            f.write(text)
        return path

    piecegen = os.path.join(bindir, "piecegen", "piecegen")
    diamondgen = os.path.join(bindir, "diamondgen", "diamondgen")
    boardgen = os.path.join(bindir, "boardgen", "boardgen")

    cases = []  # (name, argv)
    for t in (0, 3, 7):
        path = write(f"full99_type{t}.txt", piece_file(t, full(99)))
        cases.append((f"piecegen one piece 99x99, type {t}", [piecegen, path]))
    for t in (0, 7):
        path = write(f"checker99_type{t}.txt", piece_file(t, checkerboard(99)))
        cases.append((f"piecegen checkerboard 99x99 (4901 pieces), type {t}", [piecegen, path]))
    path = write("fishbone99_type7.txt", piece_file(7, fishbone(99)))
    cases.append(("piecegen fishbone comb 99x99 (one piece, 9804 corners), type 7",
                  [piecegen, path]))

    sizes = write("sizes_board5000.txt", SIZES.format(board=5000))
    poly = write("ones99.txt", polyomino_file(full(99)))
    cases.append(("diamondgen 99x99 of ones, smooth", [diamondgen, sizes, poly, "SmoothDiamond"]))
    cases.append(("boardgen BOARDX=BOARDY=5000", [boardgen, sizes]))

    # Checkerboards of type 7 from 25 to 99 cells a side, with their cell counts, and the
    # 1x1 drawing whose run is the start-up cost of the program.
    scaling = []
    for side in (25, 50, 99):
        path = write(f"checker{side}_type7.txt", piece_file(7, checkerboard(side)))
        scaling.append((f"checkerboard {side}x{side}", [piecegen, path], side * side))
    startup = [piecegen, write("checker1_type7.txt", piece_file(7, checkerboard(1)))]
    return cases, scaling, startup


# ----- measuring -----

DEVNULL = os.open(os.devnull, os.O_WRONLY)


def timed_run(argv):
    """Wall time in seconds of one whole process, standard output on /dev/null."""
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, DEVNULL, 1)])
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)} ended with status {os.waitstatus_to_exitcode(status)}")
    return elapsed / 1e9


def peak_memory_kib(argv):
    result = subprocess.run(["/usr/bin/time", "-v"] + argv, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=True)
    match = re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr)
    return int(match.group(1))


def measure(name, argv, work, runs, warmup, startup=None):
    """Times the program and the copy of its output, and the start-up run if one is given.

    Each round runs all of them once, in an order that rotates from round to round, so that
    the figures of one round were taken under the same load. The ratio and the time less
    start-up are medians of the figures of each round.
    """
    out_path = os.path.join(work, "outputs", re.sub(r"[^A-Za-z0-9]+", "_", name) + ".scad")
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with open(out_path, "wb") as out:
        status = subprocess.run(argv, stdout=out).returncode
    if status != 0:
        sys.exit(f"{name}: {' '.join(argv)} ended with status {status}")
    commands = [argv, ["/bin/cat", out_path]] + ([startup] if startup else [])
    times = [[] for _ in commands]
    for i in range(warmup + runs):
        order = [(i + k) % len(commands) for k in range(len(commands))]
        round_times = {c: timed_run(commands[c]) for c in order}
        if i >= warmup:
            for c, t in round_times.items():
                times[c].append(t)
    program, copy = times[0], times[1]
    result = {
        "name": name,
        "bytes": os.path.getsize(out_path),
        "program": statistics.median(program),
        "copy": statistics.median(copy),
        "ratio": statistics.median(p / c for p, c in zip(program, copy)),
        "rss": peak_memory_kib(argv),
    }
    if startup:
        result["startup"] = statistics.median(times[2])
        result["less_startup"] = statistics.median(p - s for p, s in zip(program, times[2]))
    return result


# ----- report -----

def print_case_table(results):
    print("| case | output bytes | program ms | copy ms | ratio | output MB/s | peak RSS KiB |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for r in results:
        mbps = r["bytes"] / r["program"] / 1e6
        print(f"| {r['name']} | {r['bytes']:,} | {r['program'] * 1e3:.2f} | "
              f"{r['copy'] * 1e3:.2f} | {r['ratio']:.2f} | {mbps:.0f} | {r['rss']:,} |")


def print_scaling_table(rows):
    print("| piecegen, type 7 | cells | output bytes | program ms | start-up ms | "
          "µs per cell | µs per cell less start-up | ratio | peak RSS KiB |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r, cells in rows:
        print(f"| {r['name']} | {cells:,} | {r['bytes']:,} | {r['program'] * 1e3:.2f} | "
              f"{r['startup'] * 1e3:.2f} | {r['program'] / cells * 1e6:.3f} | "
              f"{r['less_startup'] / cells * 1e6:.3f} | {r['ratio']:.2f} | {r['rss']:,} |")


def spread(values):
    return max(values) / min(values) if min(values) > 0 else float("inf")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="build folder holding the programs")
    parser.add_argument("--work", help="folder for inputs and outputs (default BIN/bench)")
    parser.add_argument("--runs", type=int, default=31, help="timed rounds per case")
    parser.add_argument("--warmup", type=int, default=3, help="untimed rounds before them")
    parser.add_argument("--only", help="run only the cases whose name holds this text")
    args = parser.parse_args()
    bindir = os.path.abspath(args.bin)
    work = os.path.abspath(args.work or os.path.join(bindir, "bench"))
    cases, scaling, startup = make_cases(bindir, work)

    def wanted(name):
        return not args.only or args.only in name

    print(f"{args.runs} timed rounds per case after {args.warmup} untimed; medians. "
          f"Load average at start: {os.getloadavg()[0]:.2f}")
    print()
    results = [measure(n, a, work, args.runs, args.warmup) for n, a in cases if wanted(n)]
    if results:
        print_case_table(results)
        print()
    rows = [(measure(n, a, work, args.runs, args.warmup, startup), c) for n, a, c in scaling
            if wanted(n)]
    if rows:
        print_scaling_table(rows)
        print()
    print(f"Load average at end: {os.getloadavg()[0]:.2f}")

    failures = [f"{r['name']}: {r['ratio']:.2f} times its copy"
                for r in results + [r for r, _ in rows] if r["ratio"] > RATIO_TARGET]
    if len(rows) > 1:
        # Linear cost means a constant cost per cell on top of the fixed cost of starting a
        # process, so flatness is judged on the time less the 1x1 drawing's; the raw figure,
        # which the start-up inflates for small drawings, is shown beside it.
        net = spread([r["less_startup"] / c for r, c in rows])
        raw = spread([r["program"] / c for r, c in rows])
        print(f"time per cell, largest / smallest: {net:.2f} less start-up, {raw:.2f} raw")
        if net > FLATNESS_TARGET:
            failures.append(f"time per cell less start-up varies {net:.2f} times")
    everything = results + [r for r, _ in rows]
    if everything:
        smallest = min(everything, key=lambda r: r["bytes"])
        largest = max(everything, key=lambda r: r["bytes"])
        print(f"peak memory: {smallest['rss']:,} KiB for {smallest['bytes']:,} bytes of output, "
              f"{largest['rss']:,} KiB for {largest['bytes']:,} bytes")
        if largest["rss"] - smallest["rss"] > MEMORY_SLACK_KIB:
            failures.append(f"peak memory grows by {largest['rss'] - smallest['rss']:,} KiB "
                            "with the output")
    if failures:
        print("TARGETS MISSED:")
        for f in failures:
            print(f"  {f}")
        return 1
    print("all targets met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
