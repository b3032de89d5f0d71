// Benchmark of polychallenge in the engine's workers (not a test): 48 challenges of the twelve
// pentominoes in 6 by 10, made by makeChallenges on 1, 2, 4 and 8 workers, beside the native
// program on 1 and 8 threads; each the median of its runs, with the machine's load.
//
//   node bench/challenge_workers_bench.mjs [--runs N]   (after a build of the site and build/)
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "..");
const runsAt = process.argv.indexOf("--runs");
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 5;
const { makeChallenges } = await import(path.join(root, "build-web/site/engine.js"));
const program = path.join(root, "build/polychallenge/polychallenge");
const input = path.join(root, "examples/piecegen/pentominoes.txt");
const args = ["p.txt", "--count", "48"];
const files = { "p.txt": fs.readFileSync(input) };

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
async function timed(make) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const start = performance.now();
    await make();
    times.push(performance.now() - start);
  }
  return median(times);
}

console.log(
  `load average ${os
    .loadavg()
    .map((l) => l.toFixed(1))
    .join(" ")}, ${runs} runs each`,
);
const native = spawnSync(program, [input, "--count", "48", "--jobs", "1"]).stdout;
for (const jobs of [1, 8]) {
  const ms = await timed(() => spawnSync(program, [input, "--count", "48", "--jobs", String(jobs)]));
  console.log(`native, ${jobs} thread${jobs === 1 ? "" : "s"}: ${ms.toFixed(0)} ms`);
}
for (const workers of [1, 2, 4, 8]) {
  // The first call starts the workers; the timed ones find them ready, as the page's do.
  const first = await makeChallenges(args, files, { workers });
  if (Buffer.compare(Buffer.from(first.stdout), native) !== 0) throw new Error("not the native output");
  const ms = await timed(() => makeChallenges(args, files, { workers }));
  console.log(`engine, ${workers} worker${workers === 1 ? "" : "s"}: ${ms.toFixed(0)} ms`);
}
process.exit(0);
