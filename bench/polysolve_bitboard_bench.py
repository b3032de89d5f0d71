#!/usr/bin/env python3
"""polysolve beside a bitboard search of the same exact-cover matrix (polysolve_bitboard).

For every case, polysolve_matrix writes the matrix that polysolve searches (after symmetry
breaking) and polysolve_bitboard counts its exact covers. In every round both run one after
the other (the order alternating), on 1 thread and on 8, so that load from other jobs falls
on both; times are wall times of the whole process, medians over the rounds, and the ratio is
the median of polysolve / bitboard within rounds (below 1: polysolve is faster). Counts are
checked: where no representative of the first piece is fixed by a symmetry the covers are
polysolve's solutions; otherwise each solution is found once or twice among them.

    polysolve_bitboard_bench.py --bin BUILD_DIR [--runs N] [--only TEXT] [--polysolve BINARY]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

from polysolve_large_bench import inp, rectangle  # the files of the benchmarks beside this


def run(command):
    start = time.perf_counter()
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return time.perf_counter() - start, int(out.split()[0])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--polysolve")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", default="")
    options = parser.parse_args()
    work = os.path.join(options.bin, "bench", "polysolve-bitboard")
    os.makedirs(work, exist_ok=True)
    polysolve = options.polysolve or os.path.join(options.bin, "polysolve", "polysolve")
    exporter = os.path.join(options.bin, "bench", "polysolve_matrix")
    bitboard = os.path.join(options.bin, "bench", "polysolve_bitboard")
    pent = inp("pentominoes.txt")
    osp = inp("one_sided_pentominoes.txt")
    # name, files and options, the length of the lines the region is searched along, rounds
    cases = [
        ("pentominoes 6x10", [pent], 6, None),
        ("pentominoes 5x12", [pent, inp("rect_5x12.txt")], 5, None),
        ("pentominoes 4x15", [pent, inp("rect_4x15.txt")], 4, None),
        ("pentominoes 3x20", [pent, inp("rect_3x20.txt")], 3, None),
        ("pentominoes and the square 8x8",
         [inp("pentominoes_and_square.txt"), inp("square_8x8.txt")], 8, 3),
        ("pentominoes, a bar and a domino 22x3 (66 cells)",
         [inp("pentominoes_bar_domino.txt"), inp("rect_22x3.txt")], 3, None),
        ("one-sided pentominoes 3x30 (90 cells)", [osp, rectangle(work, 3, 30), "--one-sided"], 3,
         None),
        ("one-sided pentominoes 5x18 (90 cells)", [osp, rectangle(work, 5, 18), "--one-sided"], 5,
         3),
    ]
    print("| case | threads | solutions | covers | polysolve s | bitboard s | polysolve / bitboard |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, args, line, rounds in cases:
        if options.only not in name:
            continue
        matrix = os.path.join(work, re.sub(r"\W+", "_", name) + ".txt")
        with open(matrix, "w") as f:
            info = subprocess.run([exporter] + args, check=True, stdout=f, stderr=subprocess.PIPE,
                                  text=True).stderr
        fixed = int(re.search(r"(\d+) of the first piece", info).group(1))
        for threads in (1, 8):
            if "5x18" in name and threads == 1:
                continue  # minutes for each
            ours, theirs, ratios = [], [], []
            for i in range(rounds or options.runs):
                pair = [("p", [polysolve] + args + ["--jobs", str(threads)]),
                        ("b", [bitboard, matrix, str(line), "--jobs", str(threads)])]
                if i % 2:
                    pair.reverse()
                got = {}
                for who, command in pair:
                    got[who] = run(command)
                solutions, covers = got["p"][1], got["b"][1]
                if (covers != solutions) if fixed == 0 else not solutions <= covers <= 2 * solutions:
                    sys.exit(f"{name}: bitboard counted {covers}, polysolve {solutions}")
                ours.append(got["p"][0])
                theirs.append(got["b"][0])
                ratios.append(got["p"][0] / got["b"][0])
            print(f"| {name} | {threads} | {solutions:,} | {covers:,} | "
                  f"{statistics.median(ours):.3f} | {statistics.median(theirs):.3f} | "
                  f"{statistics.median(ratios):.2f} |", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
