// The page on a phone and to a screen reader, in headless Chromium: no sideways scroll at 390
// pixels with the view before the form, the palette one radio group walked with arrow keys,
// the grid's current cell told, and axe-core's rules.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { createRequire } from "node:module";
import { newProfile, siteAndBrowser, skipUnlessReady } from "./browser.mjs";

skipUnlessReady();
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

describe("the page on a phone and to a screen reader", () => {
  const ready = siteAndBrowser(before, after);
  async function fresh(width, height) {
    const context = await newProfile(ready.browser);
    const page = await context.newPage();
    page.on("pageerror", (e) => console.error("page error:", e.message));
    await page.setViewport({ width, height });
    await page.goto(ready.site.url, { waitUntil: "load" });
    await page.waitForFunction(() => document.body.dataset.viewRuns !== undefined);
    page.close = () => context.close();
    return page;
  }

  test("at 390 pixels nothing scrolls sideways, and the view comes before the settings", async () => {
    const page = await fresh(390, 844);
    const { scrollWidth, view, settings } = await page.evaluate(() => ({
      scrollWidth: document.documentElement.scrollWidth,
      view: document.getElementById("view").getBoundingClientRect().top,
      settings: document.getElementById("settings").getBoundingClientRect().top,
    }));
    assert.ok(scrollWidth <= 390, `the page is ${scrollWidth} pixels wide`);
    assert.ok(view < settings, `the view at ${view}, the settings at ${settings}`);
    // One tap on the section link brings the view to the screen.
    await (await page.waitForSelector('aria/3D view[role="link"]')).click();
    await page.waitForFunction(() => Math.abs(document.getElementById("view").getBoundingClientRect().top) < 5);
    await page.close();
  });

  test("the palette is one Tab stop, arrow keys choose, and the grid tells its current cell", async () => {
    const page = await fresh(1400, 1000);
    const group = await page.waitForSelector('aria/Palette[role="radiogroup"]');
    const stops = await group.evaluate(
      (g) => [...g.querySelectorAll("[role=radio]")].filter((b) => b.tabIndex === 0).length,
    );
    assert.equal(stops, 1);
    const chosen = () => page.$eval('[role=radio][aria-checked="true"]', (b) => b.textContent);
    await page.focus('[role=radio][aria-checked="true"]');
    const first = await chosen();
    await page.keyboard.press("ArrowRight");
    const second = await chosen();
    assert.notEqual(second, first);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), second);
    await page.keyboard.press("ArrowLeft");
    assert.equal(await chosen(), first);

    const grid = await page.waitForSelector('aria/Grid[role="application"]');
    await grid.focus();
    for (const key of ["ArrowDown", "ArrowRight", "ArrowRight"]) await page.keyboard.press(key);
    const told = await page.evaluate(() => {
      const grid = document.querySelector('[aria-label="Grid"]');
      const line = document.getElementById(grid.getAttribute("aria-describedby"));
      return [line.textContent, line.getAttribute("aria-live")];
    });
    // The pentominoes' second row starts VZZ.
    assert.deepEqual(told, ["Row 2, column 3: Z", "polite"]);
    await page.close();
  });

  for (const [width, height] of [
    [1400, 1000],
    [390, 844],
  ]) {
    test(`axe-core finds no violation and nothing serious left open, ${width} pixels wide, flat or in layers`, async () => {
      const page = await fresh(width, height);
      await page.evaluate(axeSource);
      const check = async () => {
        const { violations, incomplete } = await page.evaluate(() => window.axe.run(document));
        const serious = incomplete.filter((i) => i.impact === "serious" || i.impact === "critical");
        const describe = (items) => items.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
        assert.deepEqual(describe(violations), []);
        assert.deepEqual(describe(serious), []);
      };
      await check();
      // A polycube set, with its layer controls in use, and the page still as wide as the screen.
      await (await page.waitForSelector('aria/The Soma cube: seven polycubes in 3 by 3 by 3[role="button"]')).click();
      await page.waitForFunction(() => document.getElementById("layer-count").textContent === "of 3");
      await check();
      const scrollWidth = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(scrollWidth <= width, `the page is ${scrollWidth} pixels wide`);
      await page.close();
    });
  }
});
