#!/usr/bin/env python3
"""Benchmark of polysolve against the npm package dancing-links on the same exact-cover matrix.

For every case, polysolve_matrix writes the matrix that polysolve searches (after symmetry
breaking), and dancing-links counts its exact covers on Node, timed inside Node from handing
it the rows to the last cover (so neither Node's start nor reading the file counts). polysolve
runs as a whole process, start-up, reading, building and printing included, on 1 thread, on 8
and on every core; the times shown are medians over the rounds. Peak memory is "Maximum
resident set size" from /usr/bin/time -v for one more run on every core.

    polysolve_bench.py --bin BUILD_DIR --js JS_DIR [--work DIR] [--runs N] [--only TEXT]
                       [--js-runs N]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

JS_TARGET = 100.0  # dancing-links time / polysolve time on one thread, at least
THREADS_TARGET = 4.0  # 6x10: polysolve time on one thread / on 8, at least

HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = os.path.join(HERE, "..", "tests", "golden", "inputs", "polysolve")
PIECES = os.path.join(INPUTS, "pentominoes.txt")
CASES = [
    # name, pieces file, region file (None: the pieces' own cells), distinct solutions
    ("pentominoes 6x10", PIECES, None, 2339),
    ("pentominoes 5x12", PIECES, os.path.join(INPUTS, "rect_5x12.txt"), 1010),
    ("pentominoes 3x20", PIECES, os.path.join(INPUTS, "rect_3x20.txt"), 2),
    ("pentominoes and the square 8x8", os.path.join(INPUTS, "pentominoes_and_square.txt"),
     os.path.join(INPUTS, "square_8x8.txt"), 16146),
    # Pieces of cubes, the same search in space.
    ("cubes: Soma cube", os.path.join(INPUTS, "cubes_soma.txt"), None, 240),
    ("cubes: tetracubes 2x4x4", os.path.join(INPUTS, "cubes_tetracubes.txt"), None, 695),
    ("cubes: solid pentominoes 2x3x10", os.path.join(INPUTS, "cubes_solid_pentominoes.txt"),
     os.path.join(INPUTS, "cubes_box_10x3x2.txt"), 12),
]


def run_polysolve(binary, args):
    start = time.perf_counter()
    out = subprocess.run([binary] + args, check=True, capture_output=True, text=True).stdout
    return time.perf_counter() - start, out


def peak_kib(binary, args):
    result = subprocess.run(["/usr/bin/time", "-v", binary] + args, check=True,
                            capture_output=True, text=True)
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--js", required=True)
    parser.add_argument("--work")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--js-runs", type=int, default=1)
    parser.add_argument("--only", default="")
    options = parser.parse_args()
    work = options.work or os.path.join(options.bin, "bench", "polysolve")
    os.makedirs(work, exist_ok=True)
    polysolve = os.path.join(options.bin, "polysolve", "polysolve")
    exporter = os.path.join(options.bin, "bench", "polysolve_matrix")
    cores = os.cpu_count()

    rows = []
    met = True
    for name, pieces, region, expected in CASES:
        if options.only not in name:
            continue
        files = [pieces] + ([region] if region else [])
        matrix = os.path.join(work, re.sub(r"\W+", "_", name) + ".txt")
        with open(matrix, "w") as f:
            info = subprocess.run([exporter] + files, check=True, stdout=f, stderr=subprocess.PIPE,
                                  text=True).stderr.strip()
        js_times, js_count = [], None
        for _ in range(options.js_runs):
            out = subprocess.run(["node", os.path.join(HERE, "polysolve_dlx.mjs"), options.js, matrix],
                                 check=True, capture_output=True, text=True).stdout.split()
            js_count, js_times = int(out[0]), js_times + [float(out[1]) / 1000]
        js = statistics.median(js_times)

        times = {}
        for jobs in (1, 8, cores):
            if jobs in times:
                continue
            samples = []
            for _ in range(options.runs):
                seconds, out = run_polysolve(polysolve, files + ["--jobs", str(jobs)])
                count = int(out.split()[0])
                if count != expected:
                    sys.exit(f"{name}: polysolve counted {count}, expected {expected}")
                samples.append(seconds)
            times[jobs] = statistics.median(samples)
        memory = peak_kib(polysolve, files)
        speedup = js / times[1]
        threads = times[1] / times[8]
        if js_count != expected:
            print(f"note: {name}: dancing-links counted {js_count} covers ({info})")
        rows.append((name, info, js_count, expected, js, times[1], times[8], times[cores], speedup,
                     threads, memory))
        # The target is the flat sets'; the cubes' rows are the table beside dancing-links.
        if not name.startswith("cubes:"):
            met = met and speedup >= JS_TARGET
        if name == "pentominoes 6x10":
            met = met and threads >= THREADS_TARGET

    print(f"| case | matrix | dancing-links covers | polysolve solutions | dancing-links s | "
          f"polysolve 1 thread s | 8 threads s | {cores} threads s | 1 thread vs dancing-links | "
          f"8 threads vs 1 | peak RSS KiB |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for (name, info, js_count, expected, js, one, eight, all_, speedup, threads, memory) in rows:
        print(f"| {name} | {info.split(';')[0]} | {js_count} | {expected} | {js:.3f} | {one:.4f} | "
              f"{eight:.4f} | {all_:.4f} | {speedup:.0f}x | {threads:.1f}x | {memory:,} |")
    print(f"\ntargets: 1 thread >= {JS_TARGET:.0f}x dancing-links, 8 threads >= "
          f"{THREADS_TARGET:.0f}x 1 thread on 6x10: {'met' if met else 'missed'}")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
