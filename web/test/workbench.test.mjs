// The page as a workbench, in headless Chromium through its controls' names: a large design
// stays live while it is edited, a fast drag paints every cell it crosses, and links and the
// kept design cannot hurt the page or lose an edit.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { deflateSync, strToU8 } from "fflate";
import {
  control,
  newProfile,
  openPage,
  pasteText as paste,
  siteAndBrowser,
  skipUnlessReady,
  textOf,
} from "./browser.mjs";
import { largeDrawing } from "./large_drawing.mjs";

skipUnlessReady();

const noticeText = (page) => page.$eval("#notice", (e) => e.textContent.trim());
const viewShown = (page) => page.waitForFunction(() => document.body.dataset.viewRuns !== undefined);
const pack = (value) => Buffer.from(deflateSync(strToU8(JSON.stringify(value)))).toString("base64url");

describe("the page as a workbench", () => {
  const ready = siteAndBrowser(before, after);
  let context;
  // A profile of its own for each test: nothing kept from another.
  async function fresh(url = ready.site.url) {
    context = await newProfile(ready.browser);
    const page = await openPage(context, url);
    await viewShown(page);
    return page;
  }

  // How long the page is held up by such edits is the benchmark's to measure
  // (bench/designer_bench.mjs); here every edit must reach the text and the view.
  test("edits and drags of the 40 by 40 drawing of 323 pieces reach the text and the view", async () => {
    const page = await fresh();
    await paste(page, "Drawing", largeDrawing());
    await page.waitForFunction(() => document.getElementById("rows").value === "40");
    await page.waitForFunction(() => performance.getEntriesByName("designer:view").length >= 2);
    await page.evaluate(() => {
      window.seenStates = new Set();
      const line = document.getElementById("view-state");
      new MutationObserver(() => window.seenStates.add(line.textContent)).observe(line, {
        childList: true,
        subtree: true,
      });
    });
    const grid = await control(page, "application", "Grid");
    const views = await page.evaluate(() => performance.getEntriesByName("designer:view").length);
    // Each drag paints its row from the second cell to the thirty-sixth in one character. The
    // grid is measured before each, as the lines about the view above it come and go.
    for (let row = 0; row < 4; row++) {
      await grid.evaluate((e) => e.scrollIntoView({ block: "center" }));
      const box = await grid.boundingBox();
      const cell = box.width / 40;
      await page.mouse.move(box.x + cell * 1.5, box.y + cell * (row + 0.5));
      await page.mouse.down();
      await page.mouse.move(box.x + cell * 35.5, box.y + cell * (row + 0.5), { steps: 6 });
      await page.mouse.up();
      await page.waitForFunction(
        (row) => {
          const line = document.getElementById("text").value.split("start2d")[1].split("\n")[row + 1];
          return line.length === 40 && new Set(line.slice(1, 36)).size === 1;
        },
        {},
        row,
      );
    }
    await grid.focus();
    for (let i = 0; i < 8; i++) await page.keyboard.press(i % 2 ? "Delete" : "Space");
    await page.waitForFunction((n) => performance.getEntriesByName("designer:view").length > n, {}, views);
    const seen = await page.evaluate(() => [...window.seenStates]);
    assert.ok(seen.includes("Making the mesh…"), JSON.stringify(seen));
    await context.close();
  });

  // How the lane ends a call under way is its unit test's (test/unit/stopping_lane.test.mjs).
  test("a design's view made while an older one's is under way is shown, never the older one", async () => {
    const page = await fresh();
    // The labelled pieces and tray of a 99 by 99 checkerboard (9,801 pieces, 2 to 3 million
    // triangles in all), which take the engine seconds.
    const settings =
      "PolyminoType=7\nPolyminoSquareSize=10\nPolyminoZTop=6\nPolyminoZBottom=0\n" +
      "TrayWall=2\nTrayFloor=1.5\nTrayGap=0.3\nTrayDepth=4\n";
    const board = (n) => {
      const rows = Array.from({ length: n }, (_, r) => Array.from({ length: n }, (_, c) => "AB"[(r + c) % 2]).join(""));
      return `${settings}start2d A=1 B=2\n${rows.join("\n")}\nend2d\n`;
    };
    await (await control(page, "combobox", "Labels")).select("top");
    await (await control(page, "checkbox", "Tray")).click();
    const before = await page.evaluate(() => performance.getEntriesByName("designer:view").length);
    await paste(page, "Drawing", board(99));
    await page.waitForFunction(() => document.getElementById("rows").value === "99");
    await paste(page, "Drawing", board(2));
    await page.waitForFunction(() => document.getElementById("rows").value === "2");
    await page.waitForFunction(
      (n) =>
        performance.getEntriesByName("designer:view").length > n &&
        document.getElementById("view-state").textContent === "",
      {},
      before,
    );
    const shown = await page.evaluate(
      (n) =>
        performance
          .getEntriesByName("designer:view")
          .slice(n)
          .map((m) => m.detail.triangles),
      before,
    );
    // The small board's four pieces and tray, never the large one's (hundreds of thousands).
    assert.ok(shown.length > 0 && shown.every((t) => t > 0 && t < 50000), `triangles shown: ${shown}`);
    await context.close();
  });

  test("a drag of two pointer events across ten cells paints all ten", async () => {
    const page = await fresh();
    const empty = "PolyminoType=5\nstart2d .=0 A=1\n" + "..........\n".repeat(3) + "end2d\n";
    await paste(page, "Drawing", empty);
    await page.waitForFunction(() => document.getElementById("columns").value === "10");
    const character = await control(page, "textbox", "Piece character");
    await character.click({ clickCount: 3 });
    await character.type("A");
    const grid = await control(page, "application", "Grid");
    const box = await grid.boundingBox();
    const cell = box.width / 10;
    await page.mouse.move(box.x + cell * 0.5, box.y + cell * 1.5);
    await page.mouse.down();
    await page.mouse.move(box.x + cell * 9.5, box.y + cell * 1.5);
    await page.mouse.up();
    await page.waitForFunction(() => document.getElementById("text").value.includes("\nAAAAAAAAAA\n"));
    // Touch paints rather than scrolls the page.
    assert.equal(await grid.evaluate((e) => getComputedStyle(e).touchAction), "none");
    await context.close();
  });

  test("non-ASCII text around the drawing survives a grid edit", async () => {
    const page = await fresh();
    const text = "// Maße: 5 cm, état ✓\nPolyminoType=5\nstart2d .=0 A=1\n...\n...\nend2d\n// fin é\n";
    await paste(page, "Drawing", text);
    await page.waitForFunction(() => document.getElementById("columns").value === "3");
    const grid = await control(page, "application", "Grid");
    await grid.focus();
    for (const key of ["A", "ArrowRight", "Space"]) await page.keyboard.press(key);
    await page.waitForFunction(() => document.getElementById("text").value.includes("\n.A.\n"));
    assert.equal(await textOf(page, "Drawing"), text.replace("\n...\n...", "\n.A.\n..."));
    await context.close();
  });

  test("links too large, bombs and wrong types are refused with a message, and the page stays usable", async () => {
    const bomb = Buffer.from(deflateSync(new Uint8Array(40 * 1024 * 1024), { level: 9 })).toString("base64url");
    const cases = [
      [bomb, /unpacks to more than 2 MiB/],
      [pack({ text: "start2d\nend2d\n", region: 5 }), /region is number, not a string/],
      [pack("5"), /the design is string/],
      ["A".repeat(70 * 1024), /more than a link may be/],
    ];
    for (const [fragment, fault] of cases) {
      const page = await fresh(`${ready.site.url}#d=${fragment}`);
      assert.match(await noticeText(page), fault);
      assert.match(await textOf(page, "Drawing"), /PolyminoType=5/);
      assert.equal(await page.evaluate(() => location.hash), "");
      // Still usable: a grid edit reaches the text.
      const before = await textOf(page, "Drawing");
      const grid = await control(page, "application", "Grid");
      await grid.focus();
      await page.keyboard.press("Delete");
      await page.waitForFunction((b) => document.getElementById("text").value !== b, {}, before);
      await context.close();
    }
  });

  test("a link opened over a kept design can be undone, and an edit after it survives a reload", async () => {
    const page = await fresh();
    const grid = await control(page, "application", "Grid");
    await grid.focus();
    await page.keyboard.press("Delete");
    const mine = await textOf(page, "Drawing");
    await page.waitForFunction(() => localStorage.getItem("polyomino-designer")?.includes('"past"'));
    const shared = "PolyminoType=3\nstart2d .=0 S=1\nSS.\n.SS\nend2d\n";
    await page.evaluate((f) => (location.hash = `d=${f}`), pack({ text: shared }));
    await page.waitForFunction((t) => document.getElementById("text").value === t, {}, shared);
    assert.match(await noticeText(page), /Opened a shared design/);
    assert.equal(await page.evaluate(() => location.hash), "");
    await (await control(page, "button", "Back to your design")).click();
    await page.waitForFunction((t) => document.getElementById("text").value === t, {}, mine);
    await (await control(page, "button", "Redo")).click();
    await page.waitForFunction((t) => document.getElementById("text").value === t, {}, shared);
    // The grid shows the shared drawing once it is read.
    await page.waitForFunction(() => document.getElementById("columns").value === "3");
    await grid.focus();
    await page.keyboard.press("Delete");
    await page.waitForFunction(() => document.getElementById("text").value.includes("\n.S.\n"));
    const edited = await textOf(page, "Drawing");
    // Kept in the browser before the reload.
    await page.waitForFunction(
      (t) => localStorage.getItem("polyomino-designer")?.includes(JSON.stringify(t)),
      {},
      edited,
    );
    await page.reload({ waitUntil: "load" });
    await viewShown(page);
    assert.equal(await textOf(page, "Drawing"), edited);
    // The history came back with the design: undo reaches the kept design from before the link.
    for (let i = 0; i < 2; i++) await (await control(page, "button", "Undo")).click();
    await page.waitForFunction((t) => document.getElementById("text").value === t, {}, mine);
    await context.close();
  });

  test("a full storage is reported on the page, and the design stays in it", async () => {
    const page = await fresh();
    await page.evaluate(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException("full", "QuotaExceededError");
      };
    });
    const grid = await control(page, "application", "Grid");
    await grid.focus();
    await page.keyboard.press("Delete");
    await page.waitForFunction(() => /storage is full/.test(document.getElementById("notice").textContent));
    assert.match(await textOf(page, "Drawing"), /PolyminoType=5/);
    await context.close();
  });
});
