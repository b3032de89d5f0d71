// Benchmark of "More solutions" (not a test): the engine's solutionPager, pages of 8 after the
// first 8 that the count printed, beside the whole count that the page ran before it (solve on
// the same workers) and beside the native program's --first for as many solutions.
// Ends with status 0 when every target is met, 1 when one is missed.
//
//   node bench/more_solutions_bench.mjs [--runs N]   (the release and web builds first)
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "..");
const site = path.join(root, "build-web/site");
const polysolve = path.join(root, "build-release/polysolve/polysolve");
const runsAt = process.argv.indexOf("--runs");
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 7;
const { solve, solutionPager } = await import(path.join(site, "engine.js"));

const examples = path.join(root, "examples");
const puzzles = [
  // Each with its count, which the page hands the pager.
  ["pentominoes in 6 by 10", ["piecegen/pentominoes.txt"], [], 2339],
  ["pentominoes and the square in 8 by 8", ["gallery/pentominoes_and_square.txt", "gallery/square_8x8.txt"], [], 16146],
  [
    "one-sided pentominoes in 3 by 30",
    ["gallery/one_sided_pentominoes.txt", "gallery/rect_3x30.txt"],
    ["--one-sided"],
    46,
  ],
];
const workers = 4;
const pages = 5;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function timed(call) {
  const started = performance.now();
  await call();
  return performance.now() - started;
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "more-solutions-"));
let allMet = true;
console.log(
  `load average ${os
    .loadavg()
    .map((x) => x.toFixed(1))
    .join(" ")}, ${os.cpus().length} cores`,
);
console.log("| puzzle | whole count (page's solve) | a page of 8 more, median (max) | native --first 48 | target |");
console.log("|---|---:|---:|---:|---|");
for (const [name, files, options, solutions] of puzzles) {
  const inputs = {};
  const args = [];
  for (const [i, file] of files.entries()) {
    const as = i === 0 ? "design.txt" : "region.txt";
    inputs[as] = fs.readFileSync(path.join(examples, file));
    fs.writeFileSync(path.join(scratch, as), inputs[as]);
    args.push(as);
  }
  args.push(...options);
  await solve([...args, "--print", "8"], inputs, { workers }); // warms the workers
  const counts = [],
    pageTimes = [],
    natives = [];
  for (let round = 0; round < runs; ++round) {
    counts.push(await timed(() => solve([...args, "--print", "8"], inputs, { workers })));
    const pager = solutionPager(args, inputs, { solutions, from: 8, workers });
    for (let page = 0; page < pages; ++page) pageTimes.push(await timed(() => pager.next(8)));
    pager.close();
    natives.push(
      await timed(() => {
        const child = spawnSync(polysolve, [...args, "--first", String(8 + 8 * pages), "--jobs", "1"], {
          cwd: scratch,
          stdio: "ignore",
        });
        if (child.status !== 0) throw new Error(`polysolve: status ${child.status}`);
      }),
    );
  }
  const count = median(counts),
    page = median(pageTimes),
    worst = Math.max(...pageTimes);
  // A page is quick to a designer, and never costs the count again.
  const met = page <= 100 && worst < count;
  allMet &&= met;
  console.log(
    `| ${name} | ${count.toFixed(1)} ms | ${page.toFixed(1)} ms (${worst.toFixed(1)} ms) | ` +
      `${median(natives).toFixed(1)} ms | median at most 100 ms, every page below the count: ${met ? "met" : "MISSED"} |`,
  );
}
fs.rmSync(scratch, { recursive: true, force: true });
process.exit(allMet ? 0 : 1);
