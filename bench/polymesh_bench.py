#!/usr/bin/env python3
"""Benchmark of polymesh: print files against OpenSCAD's render and against a copy.

Every case makes its input files, then in every round runs polymesh (writing its print file)
and `cp` copying that same file, both timed the same way as whole processes; the ratio of a
case is the median over the rounds of polymesh time / copy time. Once per case, OpenSCAD
renders the generator's model of the same input at the same segment count ($fn), given at
most --openscad-limit seconds (default 600); a render that runs out of time is shown as such.
Peak memory is "Maximum resident set size" from /usr/bin/time -v for one more run.

    polymesh_bench.py --bin BUILD_DIR [--work DIR] [--runs N] [--only TEXT] [--no-openscad]
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor, as_completed

SPEEDUP_TARGET = 10000.0  # OpenSCAD render time / polymesh time, at least
COPY_TARGET = 5.0  # STL: polymesh time / copy time, at most
MEMORY_TARGET_KIB = 64 * 1024  # peak memory of the 99x99 cases, at most

PIECES = "PolyminoType={type}\nPolyminoSquareSize=10\nPolyminoZTop=6\nPolyminoZBottom=0\n"
SIZES = "HG=0.1\nSIZE=10\nEDGE=1.5\nIBH=4\nTBH=2\nBOARDX={board}\nBOARDY={board}\nBOARDFLOOR=1.5\n"
PENTOMINOES = ["VZLLLLUUUI", "VZZZWLUXUI", "VVVZWWXXXI", "YYYYFWWXTI", "PPYFFFNNTI", "PPPFNNNTTT"]
LETTERS = "VZLUIWXYFPNT"


def drawing(rows, definitions):
    return "start2d " + definitions + "\n" + "\n".join(rows) + "\nend2d\n"


def checkerboard(side):
    return ["".join("#" if (r + c) % 2 == 0 else "." for c in range(side)) for r in range(side)]


def make_cases(work):
    """(name, polymesh arguments, generator and its arguments, output extension, checked)"""
    def write(name, text):
        path = os.path.join(work, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    pentomino_defs = " ".join(f"{c}={i + 1}" for i, c in enumerate(LETTERS))
    cases = []
    for t in range(10):
        path = write(f"pentominoes_{t}.txt", PIECES.format(type=t) + drawing(PENTOMINOES, pentomino_defs))
        for ext in ("stl", "3mf"):
            cases.append((f"pentominoes type {t} {ext}", ["pieces", path], ["piecegen", path], ext,
                          "speed"))
    board = write("checkerboard_7.txt", PIECES.format(type=7) + drawing(checkerboard(99), "#=1 .=0"))
    for ext in ("stl", "3mf"):
        cases.append((f"99x99 checkerboard type 7 {ext}", ["pieces", board, "--assembled"],
                      ["piecegen", board], ext, "memory"))
    sizes = write("sizes.txt", SIZES.format(board=5))
    full = write("diamond_full.txt", drawing(["#" * 99] * 99, "#=1 .=0"))
    diamond_board = write("diamond_checkerboard.txt", drawing(checkerboard(99), "#=1 .=0"))
    for ext in ("stl", "3mf"):
        cases.append((f"diamond 99x99 one piece {ext}", ["diamond", sizes, full, "--assembled"],
                      ["diamondgen", sizes, full], ext, "memory"))
        cases.append((f"diamond 99x99 checkerboard {ext}",
                      ["diamond", sizes, diamond_board, "--assembled"],
                      ["diamondgen", sizes, diamond_board], ext, "memory"))
    return cases


def timed(argv):
    start = time.perf_counter_ns()
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
    return (time.perf_counter_ns() - start) / 1e9


def peak_memory_kib(argv):
    result = subprocess.run(["/usr/bin/time", "-v"] + argv, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=True)
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1))


def openscad_render(bindir, generator, work, name, limit):
    """Renders the generator's model of the case with OpenSCAD: its time in seconds, or why
    it has none. Results are kept in WORK/openscad.json, so that a later run reuses them."""
    model = os.path.join(work, name.replace(" ", "_") + ".scad")
    with open(model, "w") as out:
        subprocess.run([os.path.join(bindir, generator[0], generator[0])] + generator[1:],
                       stdout=out, check=True)
    start = time.perf_counter()
    try:
        result = subprocess.run(["openscad", "-o", model[:-5] + ".stl", "-D", "$fn=40", model],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                timeout=limit)
    except subprocess.TimeoutExpired:
        return f"over {limit:.0f} s"
    if result.returncode < 0:
        return f"killed by signal {-result.returncode} after {time.perf_counter() - start:.0f} s"
    if result.returncode != 0:
        return f"failed with status {result.returncode}"
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--work")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--only", default="")
    parser.add_argument("--no-openscad", action="store_true")
    parser.add_argument("--openscad-limit", type=float, default=600)
    parser.add_argument("--openscad-jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    args = parser.parse_args()
    work = args.work or os.path.join(args.bin, "bench", "polymesh")
    os.makedirs(work, exist_ok=True)
    polymesh = os.path.join(args.bin, "polymesh", "polymesh")
    cases = [c for c in make_cases(work) if args.only in c[0]]

    # OpenSCAD first, in parallel (each render uses one core); one render per model, shared by
    # the STL and 3MF rows of the same input.
    store = os.path.join(work, "openscad.json")
    renders = {}
    if os.path.exists(store):
        with open(store) as f:
            renders = json.load(f)
    if not args.no_openscad and shutil.which("openscad"):
        models = {c[0].rsplit(" ", 1)[0]: c[2] for c in cases}
        missing = {name: g for name, g in models.items() if name not in renders}
        with ThreadPoolExecutor(args.openscad_jobs) as pool:
            futures = {pool.submit(openscad_render, args.bin, g, work, name,
                                   args.openscad_limit): name for name, g in missing.items()}
            for future in as_completed(futures):
                renders[futures[future]] = future.result()
                with open(store, "w") as f:
                    json.dump(renders, f, indent=1)

    failures = []
    print("| case | polymesh | copy | ratio to copy | OpenSCAD | speed-up | output | peak memory |")
    print("|---|---|---|---|---|---|---|---|")
    for name, arguments, generator, ext, check in cases:
        output = os.path.join(work, name.replace(" ", "_") + "." + ext)
        copy = output + ".copy"
        argv = [polymesh] + arguments + ["-o", output]
        timed(argv)
        ratios, times, copies = [], [], []
        for round_number in range(args.runs):
            # The two runs of a round follow each other, in turns, so that load from elsewhere
            # falls on both.
            if round_number % 2:
                c = timed(["cp", output, copy])
                t = timed(argv)
            else:
                t = timed(argv)
                c = timed(["cp", output, copy])
            times.append(t)
            copies.append(c)
            ratios.append(t / c)
        t, c, ratio = statistics.median(times), statistics.median(copies), statistics.median(ratios)
        memory = peak_memory_kib(argv)
        size = os.path.getsize(output)
        render = renders.get(name.rsplit(" ", 1)[0], "not run")
        if isinstance(render, float):
            render_text, speedup = f"{render:.1f} s", f"{render / t:,.0f}"
            if check == "speed" and render / t < SPEEDUP_TARGET:
                failures.append(f"{name}: {render / t:.0f} times faster than OpenSCAD")
        else:
            render_text, speedup = render, "-"
        if ext == "stl" and ratio > COPY_TARGET:
            failures.append(f"{name}: {ratio:.2f} times the copy")
        if check == "memory" and memory > MEMORY_TARGET_KIB:
            failures.append(f"{name}: peak memory {memory / 1024:.0f} MiB")
        print(f"| {name} | {t * 1000:.1f} ms | {c * 1000:.1f} ms | {ratio:.2f} | {render_text} | "
              f"{speedup} | {size / 1e6:.1f} MB | {memory / 1024:.1f} MiB |", flush=True)
        os.remove(copy)
    print()
    for failure in failures:
        print("target missed:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
