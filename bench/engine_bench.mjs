// Benchmark of the WebAssembly engine (not a test): the engine against the native programs of
// the release build, its solving workers, and the size and start-up of engine.wasm in headless
// Chromium. Ends with status 0 when every target is met, 1 when one is missed.
//
//   node bench/engine_bench.mjs [--runs N]   (bench/engine_run.sh builds both first)
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";

import { launch, openPage, serve } from "../web/test/browser.mjs";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "..");
const site = path.join(root, "build-web/site");
const native = path.join(root, "build-release");
const runsAt = process.argv.indexOf("--runs");
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 11;
const { Engine, solve } = await import(path.join(site, "engine.js"));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;
const results = [];
// A figure against its target: at most limit, or at least it when atLeast.
function report(name, value, limit, shown = ms, atLeast = false) {
  const met = atLeast ? value >= limit : value <= limit;
  results.push(met);
  console.log(
    `${name}: ${shown(value)}, target ${atLeast ? "at least" : "at most"} ` +
      `${shown(limit)}: ${met ? "met" : "MISSED"}`,
  );
}

// Wall time of one native run: from just before the spawn to just after its end, so process
// start-up counts, as it does for a user.
function nativeTime(program, args, cwd) {
  const started = performance.now();
  const child = spawnSync(path.join(native, program, program), args, { cwd, stdio: "ignore" });
  if (child.status !== 0) throw new Error(`${program} ${args.join(" ")}: status ${child.status}`);
  return performance.now() - started;
}

async function timed(call) {
  const started = performance.now();
  await call();
  return performance.now() - started;
}

// Each round times the native run and the engine's one after the other (the order alternates),
// so that load from other jobs on the machine falls on both; the figures are medians.
async function compare(name, nativeRun, engineRun, limit) {
  await engineRun(); // the first call compiles the engine's hot code
  nativeRun();
  const nativeTimes = [],
    engineTimes = [],
    ratios = [];
  for (let i = 0; i < runs; ++i) {
    let n, e;
    if (i % 2) {
      n = nativeRun();
      e = await timed(engineRun);
    } else {
      e = await timed(engineRun);
      n = nativeRun();
    }
    nativeTimes.push(n);
    engineTimes.push(e);
    ratios.push(e / n);
  }
  console.log(`${name}: native ${ms(median(nativeTimes))}, engine ${ms(median(engineTimes))}`);
  report(`  ratio engine / native`, median(ratios), limit, (x) => x.toFixed(2));
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), "engine-bench-"));
const inputs = path.join(root, "tests/golden/inputs/polysolve");
const pentominoes = fs.readFileSync(path.join(root, "examples/piecegen/pentominoes.txt"));
const type7 = pentominoes.toString().replace("PolyminoType=5", "PolyminoType=7");
fs.writeFileSync(path.join(work, "p7.txt"), type7);
fs.writeFileSync(path.join(work, "p.txt"), pentominoes);
const engine = await Engine.create();

// polymesh: the twelve pentominoes as STL, type 7, 40 segments.
const meshArgs = ["pieces", "p7.txt", "-o", "p7.stl", "--segments", "40"];
await compare(
  "polymesh STL, 12 pentominoes, type 7, 40 segments",
  () => nativeTime("polymesh", meshArgs, work),
  () => engine.run("polymesh", meshArgs, { "p7.txt": type7 }),
  3,
);

// polysolve: 6x10 in one worker against the native program on one thread.
const solveFiles = { "p.txt": pentominoes };
await compare(
  "polysolve 6x10, one worker against one native thread",
  () => nativeTime("polysolve", ["p.txt", "--jobs", "1"], work),
  () => solve(["p.txt"], solveFiles, { workers: 1 }),
  2,
);

// solve on N workers against native polysolve on N threads, 6x10, N = 1, 2, 4 and 8.
for (const workers of [1, 2, 4, 8]) {
  await compare(
    `polysolve 6x10, solve on ${workers} workers against --jobs ${workers}`,
    () => nativeTime("polysolve", ["p.txt", "--jobs", String(workers)], work),
    () => solve(["p.txt"], solveFiles, { workers }),
    1.3,
  );
}

// 4 workers against 1: 6x10, and a longer search (the eighteen one-sided pentominoes in 3x30).
const oneSided = {
  "p.txt": fs.readFileSync(path.join(inputs, "one_sided_pentominoes.txt")),
  "r.txt": fs.readFileSync(path.join(inputs, "rect_3x30.txt")),
};
for (const [name, args, files] of [
  ["6x10", ["p.txt"], solveFiles],
  ["one-sided pentominoes in 3x30", ["p.txt", "r.txt", "--one-sided"], oneSided],
]) {
  const times = { 1: [], 4: [] };
  for (const workers of [1, 4]) await solve(args, files, { workers }); // workers started, warm
  for (let i = 0; i < runs; ++i) {
    for (const workers of i % 2 ? [1, 4] : [4, 1]) {
      times[workers].push(await timed(() => solve(args, files, { workers })));
    }
  }
  const one = median(times[1]),
    four = median(times[4]);
  console.log(
    `polysolve ${name}: 1 worker ${ms(one)}, 4 workers ${ms(four)} ` + `(${os.availableParallelism()} cores)`,
  );
  report("  speed-up of 4 workers", one / four, 3, (x) => x.toFixed(2), true);
}

// engine.wasm: its size compressed, and its load and compilation in headless Chromium.
const wasm = fs.readFileSync(path.join(site, "engine.wasm"));
const gzipped = gzipSync(wasm, { level: 9 }).length;
console.log(`engine.wasm: ${wasm.length} bytes, ${gzipped} with gzip -9`);
report("  compressed size", gzipped / 1e6, 2, (x) => `${x.toFixed(2)} MB`);

const server = await serve(site);
const browser = await launch();
const loads = [];
for (let i = 0; i < runs; ++i) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `${server.url}package.json`);
  await page.setCacheEnabled(false);
  // From the import of engine.js to a ready engine: engine.wasm fetched, compiled and
  // instantiated.
  loads.push(
    await page.evaluate(async (url) => {
      const started = performance.now();
      const { Engine } = await import(url);
      await Engine.create();
      return performance.now() - started;
    }, `${server.url}engine.js`),
  );
  await context.close();
}
await browser.close();
await server.close();
report("engine.js and engine.wasm loaded, compiled and instantiated in headless Chromium", median(loads), 300);

fs.rmSync(work, { recursive: true, force: true });
console.log(results.every(Boolean) ? "every target met" : "a target was missed");
process.exit(results.every(Boolean) ? 0 : 1);
