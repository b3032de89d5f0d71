// Benchmark of the designer page in headless Chromium (not a test): page load to the first 3D
// view, an edit to the updated view, and counting 6x10 in the page against the native program
// on as many threads as the page has workers. Large designs: bench/large_design_bench.mjs.
//
//   node bench/designer_bench.mjs [--runs N]   (site: build-web/site or PUZZLE_SITE;
//                                              native polysolve: POLYSOLVE or build-release/)
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { launch, openPage, serve, siteFolder } from "../web/test/browser.mjs";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "..");
const runsAt = process.argv.indexOf("--runs");
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 11;
const pentominoes = fs.readFileSync(path.join(root, "examples/piecegen/pentominoes.txt"), "utf8");
const type7 = pentominoes.replace("PolyminoType=5", "PolyminoType=7");

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;

const site = await serve(siteFolder());
const browser = await launch();
const results = [];

function report(name, values, limit) {
  const m = median(values);
  const met = m <= limit;
  results.push(met);
  console.log(
    `${name}: median ${ms(m)} (min ${ms(Math.min(...values))}, max ${ms(Math.max(...values))}), target ${ms(limit)}: ${met ? "met" : "MISSED"}`,
  );
}

const viewShown = (page) => page.waitForFunction(() => performance.getEntriesByName("designer:view").length > 0);

// Load to first view: a new profile's first visit opens the pentominoes.
const loads = [];
for (let i = 0; i < runs; i++) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, site.url);
  await viewShown(page);
  loads.push(await page.evaluate(() => performance.getEntriesByName("designer:view")[0].startTime));
  await context.close();
}
report("page load to the first 3D view of the 12 pentominoes", loads, 1000);

// Edits: the type 7 pentominoes, one cell painted and erased from the keyboard at a time.
const page = await openPage(browser, site.url);
await viewShown(page);
await page.evaluate((text) => {
  const box = document.getElementById("text");
  box.value = text;
  box.dispatchEvent(new Event("input"));
}, type7);
await page.waitForFunction(() => document.querySelector("#setting-PolyminoType").value === "7");
await new Promise((r) => setTimeout(r, 300));
const grid = await page.waitForSelector('aria/Grid[role="application"]');
await grid.focus();
await page.keyboard.press("Q");
// From the key's event to the next frame after the view was drawn.
await page.evaluate(() => {
  window.addEventListener("keydown", (e) => (window.benchKey = e.timeStamp), true);
});
const edits = [];
for (let i = 0; i < runs * 2; i++) {
  const before = await page.evaluate(() => performance.getEntriesByName("designer:frame").length);
  await page.keyboard.press(i % 2 ? "Delete" : "Space");
  await page.waitForFunction((n) => performance.getEntriesByName("designer:frame").length > n, {}, before);
  await new Promise((r) => setTimeout(r, 50));
  edits.push(
    await page.evaluate(() => performance.getEntriesByName("designer:frame").at(-1).startTime - window.benchKey),
  );
}
report("an edit to the updated view, 12 pentominoes at type 7 and 40 segments", edits, 100);

// Counting 6x10: the page's workers against the native program on as many threads.
await page.evaluate((text) => {
  const box = document.getElementById("text");
  box.value = text;
  box.dispatchEvent(new Event("input"));
}, pentominoes);
const counts = [];
for (let i = 0; i < runs; i++) {
  await page.click('aria/Count solutions[role="button"]');
  await page.waitForFunction(() =>
    /^2339 solutions\n/.test(document.querySelector('[aria-label="Count result"]').textContent),
  );
  counts.push(
    await page.evaluate(() => {
      const start = performance.getEntriesByName("designer:count").at(-1).startTime;
      return performance.getEntriesByName("designer:counted").at(-1).startTime - start;
    }),
  );
}
const workers = await page.evaluate(() => performance.getEntriesByName("designer:count").at(-1).detail.workers);
const polysolve = process.env.POLYSOLVE ?? path.join(root, "build-release/polysolve/polysolve");
const input = path.join(root, "examples/piecegen/pentominoes.txt");
const natives = [];
for (let i = 0; i < runs; i++) {
  const start = performance.now();
  const run = spawnSync(polysolve, [input, "--print", "8", "--jobs", String(workers)]);
  natives.push(performance.now() - start);
  if (run.status !== 0) throw new Error(`native polysolve failed: ${run.stderr}`);
}
const native = median(natives);
console.log(`native polysolve 6x10 --print 8 --jobs ${workers}: median ${ms(native)}`);
report(`counting 6x10 in the page with ${workers} workers (target: 2 times native)`, counts, 2 * native);

await browser.close();
await site.close();
process.exit(results.every(Boolean) ? 0 : 1);
