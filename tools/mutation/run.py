#!/usr/bin/env python3
"""Mutation testing: plants each fault of a table in the source, rebuilds, runs the tests that
should notice it, and puts the source back.

    tools/mutation/run.py [--source DIR] [--build DIR] [--table FILE] [--only ID...]
                          [--jobs N] [--timeout S] [--report FILE]
                          [--copies N --work DIR] [--check]

The table (tools/mutation/mutants.txt) has one mutant a line, its fields separated by tabs:

    ID  FILE  TEXT  REPLACEMENT  TESTS  [NOTE]

TEXT must stand exactly once in FILE (relative to the source folder); REPLACEMENT takes its
place. TESTS is a ctest selection: "-L unit", "-R ^golden\\.polymesh", or several, separated
by blanks. In TEXT and REPLACEMENT, "{NL}" stands for a line end ("\\n" is the C escape, as
it stands in the source). A NOTE
that starts with "equivalent:" marks a mutant that no test can tell from the original (the
rest of the note says why); it is still built and run, but counted apart.

Each mutant ends as one of:
    killed     a selected test failed (or timed out); also when only the build of the example
               models (part of the build, which runs the programs) failed: that is shown
    survived   every selected test passed, and the example models were built
    stillborn  the mutant does not compile (not counted)
    invalid    TEXT is not in FILE exactly once (not counted; fix the table)

The score is killed / (killed + survived) over the mutants not marked equivalent. The source is
changed in place while a mutant runs and restored after it, also on Ctrl-C: run it on a
checkout that nothing else builds from (an exported copy of main, say). The build folder is its
own (build-mutation by default), configured on first use with warnings as errors off.

With --copies N the source is left alone: it is copied N times into the work folder (less its
.git, build folders and node_modules; copies already there are brought up to date), each copy
is built in a folder of its own beside it, and N mutants run at once, one in each copy, each
with --jobs jobs for its build and tests: about N * jobs cores. A copy takes the next mutant of
the table as soon as it is done with one.

--check only reads the table against the source: each TEXT must stand once in its FILE.
"""

import argparse
import filecmp
import os
import shlex
import shutil
import subprocess
import sys
import threading
import time
from dataclasses import dataclass


@dataclass
class Mutant:
    id: str
    file: str
    text: str
    replacement: str
    tests: list
    note: str
    line: int


def unescape(field):
    return field.replace("{NL}", "\n")


def read_table(path):
    mutants = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) < 5:
                sys.exit(f"{path}:{number}: {len(fields)} fields, at least 5 expected")
            mutants.append(
                Mutant(fields[0], fields[1], unescape(fields[2]), unescape(fields[3]),
                       shlex.split(fields[4]), fields[5] if len(fields) > 5 else "", number))
    ids = [m.id for m in mutants]
    doubled = {i for i in ids if ids.count(i) > 1}
    if doubled:
        sys.exit(f"{path}: ids used twice: {', '.join(sorted(doubled))}")
    return mutants


def run(command, cwd=None, timeout=None):
    try:
        done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, timeout=timeout)
        return done.returncode, done.stdout
    except subprocess.TimeoutExpired as expired:
        return None, expired.stdout or ""


def configure(source, build):
    if os.path.exists(os.path.join(build, "CMakeCache.txt")):
        return
    status, output = run(["cmake", "-S", source, "-B", build, "-G", "Ninja",
                          "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DPUZZLE_TESTS=ON",
                          "-DPUZZLE_WERROR=OFF"])
    if status != 0:
        sys.exit("the build folder cannot be configured:\n" + output)


def build_all(build, jobs):
    # Keep going past a failure, so that a failed example model still leaves the tests built.
    return run(["cmake", "--build", build, "-j", str(jobs), "--", "-k", "0"])


def compile_failed(output):
    """Whether a failed build failed to compile or link, rather than to write a model."""
    failed = [line for line in output.splitlines() if line.startswith("FAILED: ")]
    return any(not line.startswith("FAILED: models/") for line in failed)


def test(build, selection, jobs, timeout):
    # --timeout is each test's; the whole selection gets a generous multiple of it.
    status, output = run(["ctest", "--test-dir", build, "-j", str(jobs), "--timeout",
                          str(timeout), "--stop-on-failure", *selection],
                         timeout=timeout * 20)
    if status == 0 and "No tests were found" in output:
        return "no tests", output
    return ("passed" if status == 0 else "failed"), output


def try_mutant(mutant, source, build, jobs, timeout):
    path = os.path.join(source, mutant.file)
    with open(path, encoding="utf-8") as f:
        original = f.read()
    if original.count(mutant.text) != 1:
        return "invalid", f"the text stands {original.count(mutant.text)} times in {mutant.file}"
    mutated = original.replace(mutant.text, mutant.replacement)
    try:
        with open(path, "w", encoding="utf-8") as f:
            f.write(mutated)
        status, output = build_all(build, jobs)
        if status != 0 and compile_failed(output):
            return "stillborn", output[-2000:]
        models_failed = status != 0
        result, output = test(build, mutant.tests, jobs, timeout)
        if result == "no tests":
            return "invalid", "the selection names no test"
        if result == "passed":
            return ("killed by the example models" if models_failed else "survived"), output[-2000:]
        return "killed", output[-2000:]
    finally:
        with open(path, "w", encoding="utf-8") as f:
            f.write(original)


def skipped(name):
    return name in (".git", "build", "node_modules") or name.startswith("build-")


def copy_source(source, copy):
    """Makes copy hold what source holds, less its .git, build folders and node_modules. A file
    already there is rewritten only where it differs, so that a build of the copy rebuilds only
    what changed; files that the source no longer has go."""
    kept = set()
    for folder, folders, files in os.walk(source):
        folders[:] = [f for f in folders if not skipped(f)]
        relative = os.path.relpath(folder, source)
        os.makedirs(os.path.join(copy, relative), exist_ok=True)
        for name in files:
            path = os.path.normpath(os.path.join(relative, name))
            kept.add(path)
            original, copied = os.path.join(source, path), os.path.join(copy, path)
            if os.path.islink(original):
                if os.path.lexists(copied):
                    os.remove(copied)
                os.symlink(os.readlink(original), copied)
            elif not (os.path.isfile(copied) and filecmp.cmp(original, copied, shallow=False)):
                # A new time, so that the copy's build sees the change.
                shutil.copyfile(original, copied)
                shutil.copymode(original, copied)
    for folder, folders, files in os.walk(copy):
        folders[:] = [f for f in folders if not skipped(f)]
        for name in files:
            path = os.path.normpath(os.path.join(os.path.relpath(folder, copy), name))
            if path not in kept:
                os.remove(os.path.join(copy, path))


def prepare(source, build, jobs):
    configure(source, build)
    status, output = build_all(build, jobs)
    if status != 0:
        sys.exit(f"the unchanged source in {source} does not build:\n" + output[-3000:])


def summary(results, seconds):
    counted = [(m, o) for m, o, e in results if not e and o.startswith(("killed", "survived"))]
    killed = sum(1 for _, o in counted if o.startswith("killed"))
    by_models = [m.id for m, o in counted if o == "killed by the example models"]
    survivors = [m.id for m, o in counted if o == "survived"]
    marked = [(m, o) for m, o, e in results if e]
    other = [(m.id, o) for m, o, _ in results if o in ("stillborn", "invalid")]
    lines = [
        f"{len(results)} mutants in {seconds:.0f} s",
        f"non-equivalent: {len(counted)}, killed {killed}, survived {len(survivors)}"
        + (f", score {100.0 * killed / len(counted):.1f} %" if counted else ""),
        f"marked equivalent: {len(marked)}"
        + (f" (of which killed after all: {sum(1 for _, o in marked if o == 'killed')})"
           if marked else ""),
    ]
    if by_models:
        lines.append("killed only by the example models: " + " ".join(by_models))
    if survivors:
        lines.append("survived: " + " ".join(survivors))
    if other:
        lines.append("not counted: " + " ".join(f"{i} ({o})" for i, o in other))
    return lines, not survivors and not other


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(here)))
    parser.add_argument("--build", default=None)
    parser.add_argument("--table", default=os.path.join(here, "mutants.txt"))
    parser.add_argument("--only", nargs="*", default=None)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=int, default=120)
    parser.add_argument("--report", default=None)
    parser.add_argument("--copies", type=int, default=0)
    parser.add_argument("--work", default=None)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    source = os.path.abspath(args.source)

    mutants = read_table(args.table)
    if args.only:
        unknown = set(args.only) - {m.id for m in mutants}
        if unknown:
            sys.exit("no such mutant: " + ", ".join(sorted(unknown)))
        mutants = [m for m in mutants if m.id in args.only]
    if args.check:
        wrong = 0
        for m in mutants:
            with open(os.path.join(source, m.file), encoding="utf-8") as f:
                count = f.read().count(m.text)
            if count != 1:
                wrong += 1
                print(f"{args.table}:{m.line}: {m.id}: the text stands {count} times in {m.file}")
        print(f"{len(mutants)} mutants, {wrong} whose text does not stand once")
        return 1 if wrong else 0

    if args.copies > 0:
        if not args.work:
            sys.exit("--copies needs --work DIR, the folder that holds the copies")
        work = os.path.abspath(args.work)
        if work == source or work.startswith(source + os.sep):
            sys.exit("the work folder must lie outside the source")
        os.makedirs(work, exist_ok=True)
        places = [(os.path.join(work, f"copy-{i}"), os.path.join(work, f"build-{i}"))
                  for i in range(args.copies)]
        for copy, _ in places:
            copy_source(source, copy)
    else:
        places = [(source, os.path.abspath(args.build or os.path.join(source, "build-mutation")))]
    failures = []

    def prepare_place(place):
        try:
            prepare(place[0], place[1], args.jobs)
        except SystemExit as stop:
            failures.append(str(stop))

    preparing = [threading.Thread(target=prepare_place, args=(p,)) for p in places]
    for t in preparing:
        t.start()
    for t in preparing:
        t.join()
    if failures:
        sys.exit(failures[0])

    results = [None] * len(mutants)
    report = open(args.report, "w", encoding="utf-8") if args.report else None
    lock = threading.Lock()
    next_index = [0]
    finished = [0]
    start = time.monotonic()

    def worker(place):
        while True:
            with lock:
                index = next_index[0]
                if index >= len(mutants):
                    return
                next_index[0] += 1
            mutant = mutants[index]
            began = time.monotonic()
            outcome, detail = try_mutant(mutant, place[0], place[1], args.jobs, args.timeout)
            equivalent = mutant.note.startswith("equivalent:")
            with lock:
                results[index] = (mutant, outcome, equivalent)
                finished[0] += 1
                line = (f"[{finished[0]}/{len(mutants)}] {mutant.id}: {outcome}"
                        f"{' (marked equivalent)' if equivalent else ''}"
                        f" in {time.monotonic() - began:.0f} s")
                print(line, flush=True)
                if report:
                    report.write(line + "\n")
                    if outcome in ("survived", "invalid", "stillborn"):
                        report.write("    " + detail.strip().replace("\n", "\n    ")[-1500:] + "\n")
                    report.flush()

    workers = [threading.Thread(target=worker, args=(p,)) for p in places]
    for t in workers:
        t.start()
    for t in workers:
        t.join()
    # Leave each build as the unchanged source makes it.
    for copy, build in places:
        build_all(build, args.jobs)

    lines, clean = summary([r for r in results if r is not None], time.monotonic() - start)
    print("\n".join(lines))
    if report:
        report.write("\n".join(lines) + "\n")
        report.close()
    return 0 if clean else 1


if __name__ == "__main__":
    sys.exit(main())
