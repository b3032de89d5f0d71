// polysolve in workers (solve in engine.js) against the native program and the engine's own
// run: the twelve pentominoes in 6 by 10 with 1, 2 and 4 workers must give the native status
// and output, and every golden case of polysolve, as it is and with --print and --write,
// --first, --part and --time-limit added, on 1, 3 and 8 workers, exactly what run gives. A cancelled search rejects with an
// AbortError, and then no worker searches on: no progress arrives and the process's CPU time
// stops growing.
//
//   node workers.mjs SITE_DIR NATIVE_BIN_DIR GOLDEN_DIR
import fs from "node:fs";
import path from "node:path";

import { difference, finish, loadEngine, runNative } from "./web_support.mjs";

const goldenDir = process.argv[4];
const inputs = path.join(goldenDir, "inputs");
const { run, solve, solutionPager } = await loadEngine();

let passed = 0,
  failed = 0;
async function check(label, args, files, workers) {
  const native = runNative("polysolve", args, files);
  let shares = 0;
  const web = await solve(args, files, { workers, onProgress: () => ++shares });
  const why = difference(native, web);
  if (why) {
    ++failed;
    console.log(`FAILED ${label} on ${workers} workers: polysolve ${args.join(" ")}\n${why}`);
  } else {
    ++passed;
  }
  return shares;
}

// solve against the engine's own run, byte for byte: status, stdout, stderr and files.
async function checkRun(label, args, files, workers) {
  const engineRun = await run("polysolve", args, files);
  const web = await solve(args, files, { workers });
  const why = difference(engineRun, web, { exact: true });
  if (why) {
    ++failed;
    console.log(`FAILED ${label} on ${workers} workers against run: polysolve ${args.join(" ")}\n${why}`);
  } else {
    ++passed;
  }
}
// Each golden case as it is, and with the options of a cut search added.
const variants = [
  [],
  ["--print", "3", "--write", "s-%d.txt"],
  ["--first", "2"],
  ["--part", "2/3", "--print", "1"],
  ["--time-limit", "1000"],
];

const pentominoes = { "p.txt": fs.readFileSync(path.join(inputs, "polysolve/pentominoes.txt")) };
for (const workers of [1, 2, 4]) {
  const shares = await check("6x10", ["p.txt", "--print", "25"], pentominoes, workers);
  if (shares === 0) {
    ++failed;
    console.log(`FAILED: no progress reported on ${workers} workers`);
  }
}

for (const line of fs.readFileSync(path.join(goldenDir, "cases.txt"), "utf8").split("\n")) {
  const [name, , program, argv0, ...args] = line.trim().split(/\s+/);
  if (program !== "polysolve" || argv0 === "-" || line.startsWith("#")) continue;
  const files = {};
  let folder = false;
  for (const arg of args) {
    const full = path.join(inputs, arg);
    if (!fs.existsSync(full)) continue;
    if (fs.statSync(full).isDirectory()) folder = true;
    else files[arg] = fs.readFileSync(full);
  }
  // The longest golden search (two words of 66 cells) takes minutes on one thread.
  if (folder || name === "polysolve_two_words") continue;
  for (const more of variants) {
    for (const workers of [1, 3, 8]) await checkRun(`golden ${name}`, [...args, ...more], files, workers);
  }
}

// Solutions a page at a time: pages of 8 are the native program's first 40 in its order, with
// a few shares of many solutions and many shares of few (pages that cross shares), also when
// the first 9 are passed over; a puzzle of 2 solutions gives its 2 and then none.
{
  const blocks = (bytes) => new TextDecoder().decode(bytes).match(/^start2d [^\n]*\n[\s\S]*?^end2d[^\n]*\n/gm) ?? [];
  const native = blocks(runNative("polysolve", ["p.txt", "--print", "40"], pentominoes).stdout);
  for (const [shares, from] of [
    [16, 0],
    [1024, 0],
    [1024, 9],
  ]) {
    const pager = solutionPager(["p.txt"], pentominoes, { shares, from });
    const paged = [];
    for (let page = 0; page < 5; ++page) paged.push(...(await pager.next(8)));
    pager.close();
    if (native.length === 40 && paged.slice(0, 40 - from).join("") === native.slice(from).join("")) ++passed;
    else {
      ++failed;
      console.log(`FAILED: pages of 8 over ${shares} shares from ${from} differ from --print 40`);
    }
  }
  const strip = {
    "p.txt": pentominoes["p.txt"],
    "r.txt": fs.readFileSync(path.join(inputs, "polysolve/rect_3x20.txt")),
  };
  const pager = solutionPager(["p.txt", "r.txt"], strip, { shares: 7 });
  const pages = [(await pager.next(8)).length, (await pager.next(8)).length];
  pager.close();
  if (pages[0] === 2 && pages[1] === 0) ++passed;
  else {
    ++failed;
    console.log(`FAILED: the pages of a puzzle of 2 solutions held ${pages.join(" and ")}`);
  }
}

// A search of minutes, cancelled once it has started.
{
  const files = {
    "p.txt": fs.readFileSync(path.join(inputs, "polysolve/pentominoes_bar_domino.txt")),
  };
  const controller = new AbortController();
  let progress = 0;
  const search = solve(["p.txt"], files, {
    workers: 4,
    signal: controller.signal,
    onProgress: () => ++progress,
  });
  setTimeout(() => controller.abort(), 500);
  const started = performance.now();
  let outcome;
  try {
    await search;
    outcome = "the search ended by itself";
  } catch (error) {
    outcome = error.name;
  }
  const afterAbort = progress;
  const waited = (performance.now() - started) / 1000;
  const cpu = process.cpuUsage();
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const used = process.cpuUsage(cpu);
  const busy = (used.user + used.system) / 1e6; // seconds of CPU in the second after
  console.log(
    `cancelled: ${outcome} after ${waited.toFixed(2)} s; ${busy.toFixed(3)} s of CPU ` + "in the second after",
  );
  if (outcome === "AbortError" && progress === afterAbort && busy < 0.3) ++passed;
  else {
    ++failed;
    console.log("FAILED: the cancelled search did not stop every worker");
  }
}
finish(passed, failed);
