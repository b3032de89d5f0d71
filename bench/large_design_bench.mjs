// Benchmark of the designer page on large designs, in headless Chromium (not a test):
//
// - the 40 by 40 drawing of 323 pieces at type 7 (web/test/large_drawing.mjs): rounds of a drag
//   and a cell edit, the longest main-thread task of each round, and from the edit's key to the
//   view drawn with the new pieces, with where the view's worker spent that time;
// - a 99 by 99 checkerboard (9,801 pieces of one cell, at type 7) opened from a link, then kept in the
//   browser and reloaded: the longest main-thread task from the navigation on, when the grid
//   and the 3D view are shown, and how long the page takes to answer a script meanwhile.
//
//   node bench/large_design_bench.mjs [--runs N] [--only large|checkerboard]
//   (site: build-web/site or PUZZLE_SITE)
import os from "node:os";
import { deflateRawSync } from "node:zlib";
import { launch, newProfile, openPage, serve, siteFolder } from "../web/test/browser.mjs";
import { largeDrawing } from "../web/test/large_drawing.mjs";

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const runs = Number(option("--runs", 11));
const only = option("--only", "");

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${Math.round(x)} ms`;
const spread = (xs) => `median ${ms(median(xs))} (min ${ms(Math.min(...xs))}, max ${ms(Math.max(...xs))})`;
const load = () =>
  os
    .loadavg()
    .map((x) => x.toFixed(1))
    .join(" ");

const site = await serve(siteFolder());
const browser = await launch();
console.log(`load average at the start: ${load()} (${os.cpus().length} cores)`);

// Long tasks of the page's thread from now on, in window.benchTasks.
const watchLongTasks = (page) =>
  page.evaluate(() => {
    window.benchTasks = [];
    window.benchObserver?.disconnect();
    window.benchObserver = new PerformanceObserver((list) =>
      window.benchTasks.push(...list.getEntries().map((e) => e.duration)),
    );
    window.benchObserver.observe({ type: "longtask" });
  });
const longestTask = (page) => page.evaluate(() => Math.max(0, ...window.benchTasks));
const views = (page) => page.evaluate(() => performance.getEntriesByName("designer:view").length);
const nextView = (page, before) =>
  page.waitForFunction((n) => performance.getEntriesByName("designer:view").length > n, { timeout: 120000 }, before);

async function paste(page, text) {
  await page.evaluate((text) => {
    const box = document.getElementById("text");
    box.value = text;
    box.dispatchEvent(new Event("input"));
  }, text);
}

async function largeDrawingRounds() {
  const context = await newProfile(browser);
  const page = await openPage(context, site.url);
  await page.waitForFunction(() => document.body.dataset.viewRuns !== undefined);
  const first = await views(page);
  await paste(page, largeDrawing());
  await page.waitForFunction(() => document.getElementById("rows").value === "40");
  await nextView(page, first);
  if (option("--segments", "")) {
    const n = await views(page);
    await page.$eval(
      "#segments",
      (e, v) => {
        e.value = v;
        e.dispatchEvent(new Event("change"));
      },
      option("--segments", ""),
    );
    await nextView(page, n);
  }
  await page.evaluate(() => window.addEventListener("keydown", (e) => (window.benchKey = e.timeStamp), true));
  const grid = await page.waitForSelector('aria/Grid[role="application"]');
  const box = await grid.boundingBox();
  const cell = box.width / 40;
  // Q, a character of no piece yet: each drag paints a row with it, and Delete erases the
  // cell where the drag ended.
  await grid.focus();
  await page.keyboard.press("Q");
  const longest = [];
  const edits = [];
  const parts = { mesh: [], scene: [], draw: [], triangles: [] };
  for (let i = 0; i < runs; i++) {
    await watchLongTasks(page);
    const y = box.y + cell * ((i % 40) + 0.5);
    await page.mouse.move(box.x + cell * 1.5, y);
    await page.mouse.down();
    await page.mouse.move(box.x + cell * 35.5, y, { steps: 6 });
    await page.mouse.up();
    await grid.focus();
    // The view of the drag's last reading first, so that the edit's view is timed alone.
    await page.waitForFunction(() => document.getElementById("view-state").textContent !== "Making the mesh…");
    const before = await views(page);
    await page.keyboard.press("Delete");
    await nextView(page, before);
    longest.push(await longestTask(page));
    const shown = await page.evaluate(() => {
      const mark = performance.getEntriesByName("designer:view").at(-1);
      return { time: mark.startTime - window.benchKey, ...mark.detail };
    });
    edits.push(shown.time);
    for (const k of Object.keys(parts)) parts[k].push(shown[k] ?? 0);
  }
  console.log(`40 by 40 drawing, 323 pieces at type 7 and 40 segments, ${runs} rounds (load ${load()}):`);
  console.log(`  longest main-thread task in a drag and an edit: ${spread(longest)}, target 50 ms`);
  console.log(`  edit to view: ${spread(edits)}, target 300 ms`);
  console.log(
    `  in the view's worker: mesh ${spread(parts.mesh)}, scene ${spread(parts.scene)}, draw ${spread(parts.draw)}`,
  );
  console.log(`  triangles shown: ${median(parts.triangles)}`);
  await context.close();
}

// The checkerboard's link, as the page's own "Copy link" makes one: "#d=" and the design as
// JSON, deflated, in base64url.
function checkerboardLink() {
  const rows = [];
  for (let r = 0; r < 99; r++) rows.push(Array.from({ length: 99 }, (_, c) => "AB"[(r + c) % 2]).join(""));
  const settings = "PolyminoType=7\nPolyminoSquareSize=10\nPolyminoZTop=6\nPolyminoZBottom=0\n";
  const text = `${settings}start2d A=1 B=2\n${rows.join("\n")}\nend2d\n`;
  return "d=" + deflateRawSync(JSON.stringify({ text }), { level: 9 }).toString("base64url");
}

// From the navigation's start: the grid drawn, the 3D view shown; the longest main-thread task
// meanwhile; and the longest wait for a script while the view is made (the page's answer to a
// small evaluate every 100 ms).
async function openTimed(page, url) {
  await page.evaluateOnNewDocument(() => {
    window.benchTasks = [];
    new PerformanceObserver((list) => window.benchTasks.push(...list.getEntries().map((e) => e.duration))).observe({
      type: "longtask",
      buffered: true,
    });
  });
  const start = Date.now();
  await page.goto(url, { waitUntil: "load" });
  const answers = [];
  let viewed = false;
  const view = page
    .waitForFunction(() => performance.getEntriesByName("designer:view").length > 0, { timeout: 300000 })
    .then(() => (viewed = true));
  while (!viewed) {
    const asked = Date.now();
    await page.evaluate(() => 1);
    answers.push(Date.now() - asked);
    await new Promise((r) => setTimeout(r, 100));
  }
  await view;
  await page.waitForFunction(() => document.getElementById("rows").value === "99");
  const marks = await page.evaluate(() => ({
    view: performance.getEntriesByName("designer:view")[0].startTime,
    detail: performance.getEntriesByName("designer:view")[0].detail,
    state: document.getElementById("view-state").textContent,
  }));
  return {
    wall: Date.now() - start,
    view: marks.view,
    detail: marks.detail,
    state: marks.state,
    longest: await longestTask(page),
    answer: Math.max(0, ...answers),
  };
}

async function checkerboardRuns() {
  const link = checkerboardLink();
  console.log(`99 by 99 checkerboard: a link of ${link.length + 1} characters (with "#")`);
  const opened = [];
  const reloaded = [];
  for (let i = 0; i < Math.max(1, Math.floor(runs / 3)); i++) {
    const context = await newProfile(browser);
    const page = await openPage(context);
    opened.push(await openTimed(page, `${site.url}#${link}`));
    await page.waitForFunction(() => localStorage.getItem("polyomino-designer")?.includes("ABAB"));
    const again = await openPage(context);
    reloaded.push(await openTimed(again, site.url));
    await context.close();
  }
  for (const [name, list] of [
    ["opened from the link", opened],
    ["reloaded, the design kept", reloaded],
  ]) {
    console.log(`  ${name} (load ${load()}):`);
    console.log(`    navigation to the 3D view: ${spread(list.map((r) => r.view))}`);
    console.log(`    longest main-thread task: ${spread(list.map((r) => r.longest))}`);
    console.log(`    longest wait for a script while the view was made: ${spread(list.map((r) => r.answer))}`);
    console.log(`    the view's worker: ${JSON.stringify(list.at(-1).detail)}; view line: "${list.at(-1).state}"`);
  }
}

if (only !== "checkerboard") await largeDrawingRounds();
if (only !== "large") await checkerboardRuns();
console.log(`load average at the end: ${load()}`);
await browser.close();
await site.close();
