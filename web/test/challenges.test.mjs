// The page's challenges, in headless Chromium through the controls' accessible names: 8
// challenges of a loaded example made in the engine's workers, "Challenge 3" shown on the grid
// and its solution behind "Show solution", the cards downloaded equal to the native program's
// file, a run cancelled; and with the challenges listed, the phone layout and axe-core's rules.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { control, downloaded, freshPage, native, siteAndBrowser, skipUnlessReady } from "./browser.mjs";

skipUnlessReady();
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "designer-challenges-"));

const field = (page, name) => page.$eval(`aria/${name}[role="textbox"]`, (e) => e.value);
const waitForText = (page, id, pattern) =>
  page.waitForFunction((i, p) => new RegExp(p).test(document.getElementById(i).textContent), {}, id, pattern.source);

// Replaces a number field's value, as typing does.
async function setNumber(page, name, value) {
  const input = await control(page, "spinbutton", name);
  await input.click({ clickCount: 3 });
  await input.type(String(value));
}

// The example "The pentominoes and the square in 8 by 8" (a region of its own), loaded.
async function loadExample(page) {
  await (await control(page, "button", "The pentominoes and the square in 8 by 8")).click();
  await page.waitForFunction(() => document.getElementById("name").value === "pentominoes_and_square");
}

async function makeChallenges(page, count, levels, seed) {
  await setNumber(page, "Number of challenges", count);
  await setNumber(page, "Levels", levels);
  await setNumber(page, "Seed", seed);
  await (await control(page, "button", "Make challenges")).click();
}

// The rows of a drawing block, without its start2d and end2d lines.
const rowsOf = (block) => block.split("\n").slice(1, -2).join("\n");

describe("the page's challenges", () => {
  const ready = siteAndBrowser(before, after);
  after(() => fs.rmSync(scratch, { recursive: true, force: true }));

  test("8 challenges of an example: Challenge 3 on the grid, its solution, the cards as the program writes them", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    await loadExample(page);
    await makeChallenges(page, 8, 3, 5);
    await control(page, "button", "Challenge 8");
    const shown = await page.$$eval("#challenges button", (b) => b.map((e) => e.textContent));
    assert.deepEqual(
      shown,
      Array.from({ length: 8 }, (_, k) => `Challenge ${k + 1}`),
    );
    assert.equal(await page.$eval('[aria-label="Challenges progress"]', (e) => e.value), 1);

    // The native program's challenges for the same files and fields.
    const folder = fs.mkdtempSync(path.join(scratch, "native-"));
    fs.writeFileSync(path.join(folder, "design.txt"), await field(page, "Drawing"));
    fs.writeFileSync(path.join(folder, "region.txt"), await field(page, "Region"));
    const args = ["design.txt", "region.txt", "--count", "8", "--levels", "3", "--seed", "5", "--cards", "cards.svg"];
    const run = native("polychallenge", args, folder);
    assert.equal(run.status, 0, run.stderr.toString());
    const stdout = run.stdout.toString();
    assert.equal(
      await page.$eval("#challenge-status", (e) => e.textContent),
      stdout.split("\n").slice(0, 2).join("\n"),
    );
    const third =
      /^Challenge 3: level (\d+), [^:]+: ([^\n]*)\n(start2d[^\n]*\n[\s\S]*?end2d\n)Solution 3:\n(start2d[^\n]*\n[\s\S]*?end2d\n)/m.exec(
        stdout,
      );
    assert.ok(third, "the native output has a challenge 3");

    await (await control(page, "button", "Challenge 3")).click();
    await page.waitForFunction((rows) => document.getElementById("text").value.includes(rows), {}, rowsOf(third[3]));
    await waitForText(page, "challenge-shown", new RegExp(`^Challenge 3, level ${third[1]}: place ${third[2]}$`));
    // The grid shows the placed pieces alone: the drawing's pieces are fewer.
    const placed = new Set(rowsOf(third[3]).replace(/[\n.]/g, "")).size;
    await page.waitForFunction((n) => document.querySelectorAll("#piece-list li").length === n, {}, placed);

    await (await control(page, "button", "Show solution")).click();
    await page.waitForFunction((rows) => document.getElementById("text").value.includes(rows), {}, rowsOf(third[4]));

    await (await control(page, "button", "Download challenge cards")).click();
    const cards = await downloaded(page, "pentominoes_and_square-challenges.svg");
    assert.ok(cards.equals(fs.readFileSync(path.join(folder, "cards.svg"))), "the cards differ from the program's");

    // The print view: the cards alone, once the browser would print.
    await page.evaluate(() => {
      window.print = () => document.body.setAttribute("data-printed", "");
    });
    await (await control(page, "button", "Print challenge cards")).click();
    await page.waitForSelector("body[data-printed]");
    await page.emulateMediaType("print");
    const printing = await page.evaluate(() => ({
      cards: getComputedStyle(document.getElementById("printed-cards")).display,
      main: getComputedStyle(document.querySelector("main")).display,
      width: document.getElementById("printed-cards").naturalWidth,
    }));
    assert.deepEqual({ cards: printing.cards, main: printing.main }, { cards: "block", main: "none" });
    assert.ok(printing.width > 0, "the cards' picture is empty");
    await page.close();
  });

  test("Cancel making stops a long run, and nothing is listed", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    await makeChallenges(page, 5000, 4, 1);
    await waitForText(page, "challenge-status", /distinct challenges to choose from/);
    await (await control(page, "button", "Cancel making")).click();
    await waitForText(page, "challenge-status", /^Cancelled: no challenges made$/);
    assert.equal(await page.$$eval("#challenges button", (b) => b.length), 0);
    assert.ok(await page.$eval("#dl-cards", (e) => e.disabled));
    await page.close();
  });

  test("with challenges listed, 390 pixels wide: nothing scrolls sideways, and axe-core finds nothing", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    await page.setViewport({ width: 390, height: 844 });
    await loadExample(page);
    await makeChallenges(page, 8, 4, 1);
    await (await control(page, "button", "Challenge 8")).click();
    await control(page, "button", "Show solution");
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 390));
    await page.evaluate(axeSource);
    const { violations, incomplete } = await page.evaluate(() => window.axe.run(document));
    const serious = incomplete.filter((i) => i.impact === "serious" || i.impact === "critical");
    const describe = (items) => items.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    assert.deepEqual(describe(violations), []);
    assert.deepEqual(describe(serious), []);
    await page.close();
  });
});
