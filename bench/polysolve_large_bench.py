#!/usr/bin/env python3
"""polysolve on large puzzles: today's build beside the one of an earlier commit.

Every case runs both binaries on the same files, one after the other in every round (the
order alternating), so that load from other jobs on the machine falls on both; times are
wall times of the whole process, medians over the rounds, and the ratio is the median of
old / new within rounds. Each run's count is checked. The memory cases run --print N with
standard output on /dev/null and take "Maximum resident set size" of /usr/bin/time -v.

    polysolve_large_bench.py --new BINARY --old BINARY --work DIR [--runs N] [--only TEXT]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = os.path.join(HERE, "..", "tests", "golden", "inputs", "polysolve")


def inp(name):
    return os.path.join(INPUTS, name)


def rectangle(work, rows, columns):
    path = os.path.join(work, f"rect_{rows}x{columns}.txt")
    with open(path, "w") as f:
        f.write("start2d #=1\n" + ("#" * columns + "\n") * rows + "end2d\n")
    return path


def dominoes(work, count):
    path = os.path.join(work, f"dominoes_{count}.txt")
    row = ".".join("#" * count)
    with open(path, "w") as f:
        f.write(f"start2d #=1 .=0\n{row}\n{row}\nend2d\n")
    return path


def run(binary, args):
    start = time.perf_counter()
    out = subprocess.run([binary] + args, check=False, capture_output=True, text=True).stdout
    return time.perf_counter() - start, out


def count_of(out):
    return int(out.split()[0])


def peak_kib(binary, args):
    with open(os.devnull, "w") as devnull:
        result = subprocess.run(["/usr/bin/time", "-v", binary] + args, stdout=devnull,
                                stderr=subprocess.PIPE, text=True)
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--new", required=True)
    parser.add_argument("--old", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", default="")
    options = parser.parse_args()
    os.makedirs(options.work, exist_ok=True)
    w = options.work
    osp = inp("one_sided_pentominoes.txt")
    # name, files and options, threads, old count, new count, goal (old / new at least), runs
    cases = [
        ("one-sided pentominoes 5x18 (90 cells)", [osp, rectangle(w, 5, 18), "--one-sided"], 8,
         1373256, 686628, 4.0, 1),
        ("one-sided pentominoes 3x30 (90 cells)", [osp, rectangle(w, 3, 30), "--one-sided"], 8,
         92, 46, None, None),
        ("16 L tetrominoes 8x8", [inp("sixteen_l_tetrominoes.txt"), inp("square_8x8.txt")], 1,
         17898, 17898, 2.5, None),
        ("32 dominoes 8x8 (count only)", [dominoes(w, 32), inp("square_8x8.txt")], 1, 1629189,
         1629189, None, 3),
        ("pentominoes and the square 8x8",
         [inp("pentominoes_and_square.txt"), inp("square_8x8.txt")], 1, 16146, 16146, 1.4, 3),
        ("pentominoes 6x10", [inp("pentominoes.txt")], 1, 2339, 2339, 1 / 1.15, None),
        ("pentominoes 5x12", [inp("pentominoes.txt"), inp("rect_5x12.txt")], 1, 1010, 1010,
         1 / 1.15, None),
        ("pentominoes 4x15", [inp("pentominoes.txt"), inp("rect_4x15.txt")], 1, 368, 368,
         1 / 1.15, None),
        ("pentominoes 3x20", [inp("pentominoes.txt"), inp("rect_3x20.txt")], 1, 2, 2, 1 / 1.15,
         None),
    ]
    print("| case | threads | old count | new count | old s | new s | old / new | goal |")
    print("|---|---:|---:|---:|---:|---:|---:|---|")
    met = True
    for name, args, threads, old_count, new_count, goal, runs in cases:
        if options.only not in name:
            continue
        full = args + ["--jobs", str(threads)]
        old_times, new_times, ratios = [], [], []
        for i in range(runs or options.runs):
            pair = [(options.old, old_count, old_times), (options.new, new_count, new_times)]
            if i % 2:
                pair.reverse()
            got = {}
            for binary, expected, times in pair:
                seconds, out = run(binary, full)
                if count_of(out) != expected:
                    sys.exit(f"{name}: {binary} counted {count_of(out)}, expected {expected}")
                times.append(seconds)
                got[binary] = seconds
            ratios.append(got[options.old] / got[options.new])
        ratio = statistics.median(ratios)
        if goal is None:
            goal_text = "-"
        else:
            ok = ratio >= goal
            met = met and ok
            goal_text = (f">= {goal:.2f}" if goal >= 1 else f">= {goal:.2f} (15 % noise)") + \
                f": {'met' if ok else 'missed'}"
        print(f"| {name} | {threads} | {old_count:,} | {new_count:,} | "
              f"{statistics.median(old_times):.3f} | {statistics.median(new_times):.3f} | "
              f"{ratio:.2f} | {goal_text} |")

    if "impossible" in options.only or not options.only:
        # Boards that a colouring rules out, new build only (the old one searches in full).
        print("\nBoards ruled out before the search, new build, 8 threads, wall time:\n")
        print("| case | median ms | max ms | second line | goal |")
        print("|---|---:|---:|---|---|")
        impossible = [("25 L tetrominoes 10x10",
                       [inp("twenty_five_l_tetrominoes.txt"), inp("square_10x10.txt")], 10.0)]
        for name, args, goal_ms in impossible:
            times, line = [], ""
            for _ in range(max(options.runs, 21)):
                seconds, out = run(options.new, args + ["--jobs", "8"])
                if count_of(out) != 0:
                    sys.exit(f"{name}: counted {count_of(out)}, expected 0")
                times.append(seconds * 1000)
                line = out.splitlines()[1]
            ok = statistics.median(times) < goal_ms
            met = met and ok
            print(f"| {name} | {statistics.median(times):.1f} | {max(times):.1f} | {line} | "
                  f"< {goal_ms:.0f} ms: {'met' if ok else 'missed'} |")

    if "print" in options.only or not options.only:
        board = inp("square_8x8.txt")
        pieces = dominoes(w, 32)
        print("\n32 dominoes in 8x8 (1,629,189 solutions), `--print N`, peak RSS in KiB:\n")
        print("| N | old, 1 thread | new, 1 thread | old, 8 threads | new, 8 threads |")
        print("|---:|---:|---:|---:|---:|")
        for n in (0, 1000, 100000, 1000000):
            row = []
            for threads in (1, 8):
                for binary in (options.old, options.new):
                    row.append(peak_kib(binary, [pieces, board, "--print", str(n), "--jobs",
                                                 str(threads)]))
            print(f"| {n:,} | {row[0]:,} | {row[1]:,} | {row[2]:,} | {row[3]:,} |")
    print(f"\nspeed goals: {'met' if met else 'missed'}")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
