// The designer page in headless Chromium, driven through its controls' accessible names as a
// user would: painting, counting, downloads against the native programs, faults, cancelling,
// keeping a design, and the 3D view's colours.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  control,
  downloaded,
  folderWith,
  freshPage,
  native,
  newProfile,
  openPage,
  setTextBox,
  siteAndBrowser,
  skipUnlessReady,
  textOf,
} from "./browser.mjs";

skipUnlessReady();
const here = path.dirname(new URL(import.meta.url).pathname);
const examples = path.resolve(here, "../../examples/piecegen");
const pentominoRows = ["VZLLLLUUUI", "VZZZWLUXUI", "VVVZWWXXXI", "YYYYFWWXTI", "PPYFFFNNTI", "PPPFNNNTTT"];

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "designer-page-"));
// A fresh folder under the scratch folder holding these files.
const writeFolder = (files) => folderWith(scratch, files);
const statusText = (page) => page.$eval('[aria-label="Count result"]', (e) => e.textContent);

async function statusStarting(page, pattern, timeout = 30000) {
  await page.waitForFunction(
    (source) => new RegExp(source).test(document.querySelector('[aria-label="Count result"]').textContent),
    { timeout },
    pattern.source,
  );
  return statusText(page);
}

describe("designer page", () => {
  const ready = siteAndBrowser(before, after);
  after(() => fs.rmSync(scratch, { recursive: true, force: true }));

  test("painting the pentominoes' rectangle writes its drawing, which counts 2339 solutions", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    const settings = "PolyminoType=5\nPolyminoSquareSize=10\nPolyminoZTop=6\nPolyminoZBottom=0\n";
    await setTextBox(page, "Drawing", settings + "start2d .=0\n" + "..........\n".repeat(6) + "end2d\n");
    const grid = await control(page, "application", "Grid");
    await page.waitForFunction(() => document.getElementById("columns").value === "10");
    const box = await grid.boundingBox();
    const cell = box.width / 10;
    const at = (r, c) => [box.x + (c + 0.5) * cell, box.y + (r + 0.5) * cell];
    const character = await control(page, "textbox", "Piece character");
    for (const [r, row] of pentominoRows.entries()) {
      // Each run of one letter in a row is one drag.
      for (let c = 0; c < row.length;) {
        let end = c;
        while (end + 1 < row.length && row[end + 1] === row[c]) end++;
        await character.click({ clickCount: 3 });
        await character.type(row[c]);
        await page.mouse.move(...at(r, c));
        await page.mouse.down();
        await page.mouse.move(...at(r, end), { steps: end - c + 1 });
        await page.mouse.up();
        c = end + 1;
      }
    }
    const text = await textOf(page, "Drawing");
    assert.ok(text.startsWith(settings), text);
    assert.equal((await page.$$("aria/Drawing")).length, 1, "one element named Drawing");
    assert.match(text, new RegExp(`\n${pentominoRows.join("\n")}\nend2d\n$`));
    const definitions = /^start2d(.*)$/m.exec(text)[1];
    for (const letter of "VZLUIWXYFPNT") assert.match(definitions, new RegExp(` ${letter}=\\d+`));

    await (await control(page, "button", "Count solutions")).click();
    const status = await statusStarting(page, /^\d+ solutions\n/);
    assert.equal(status.split("\n")[0], "2339 solutions");
    // A shown solution becomes the drawing when clicked.
    const first = await control(page, "button", "Solution 1");
    await first.click();
    await page.waitForFunction((old) => document.getElementById("text").value !== old, {}, text);
    const solved = native("polysolve", ["design.txt", "--print", "1"], writeFolder({ "design.txt": text }));
    const block = /start2d[^]*end2d/.exec(solved.stdout.toString())[0];
    assert.ok((await textOf(page, "Drawing")).includes(block));
    await page.close();
  });

  test("every download of a loaded example is the command line's file for it", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    const file = path.join(examples, "pentominoes.txt");
    // A file input's button lives in the browser's own shadow tree, out of reach of the
    // accessibility query: it is found by its label instead.
    const chooser = page.waitForFileChooser();
    await page.click('input[type="file"][aria-label="Load file"]');
    await (await chooser).accept([file]);
    await page.waitForFunction(() => document.getElementById("text").value.includes("TrayWall=2"));
    const folder = writeFolder({ "design.txt": fs.readFileSync(file) });
    // The downloads are named after the file loaded.
    const expected = {
      "pentominoes.txt": fs.readFileSync(file),
      "pentominoes.scad": native("piecegen", ["design.txt"], folder).stdout,
      "pentominoes-tray.scad": native("traygen", ["design.txt"], folder).stdout,
    };
    for (const [what, name] of [
      ["pieces", "pentominoes"],
      ["tray", "pentominoes-tray"],
    ]) {
      for (const format of ["stl", "3mf"]) {
        const out = `${name}.native.${format}`;
        assert.equal(native("polymesh", [what, "design.txt", "-o", out], folder).status, 0);
        expected[`${name}.${format}`] = path.join(folder, out);
      }
    }
    const buttons = {
      "Download drawing": "pentominoes.txt",
      "Download OpenSCAD": "pentominoes.scad",
      "Download tray OpenSCAD": "pentominoes-tray.scad",
      "Download STL": "pentominoes.stl",
      "Download tray STL": "pentominoes-tray.stl",
      "Download 3MF": "pentominoes.3mf",
      "Download tray 3MF": "pentominoes-tray.3mf",
    };
    for (const [button, name] of Object.entries(buttons)) {
      await (await control(page, "button", button)).click();
      const bytes = await downloaded(page, name);
      if (name.endsWith(".3mf")) {
        const mine = path.join(folder, name);
        fs.writeFileSync(mine, bytes);
        const same = native("threemf_compare", [expected[name], mine], folder);
        assert.equal(same.status, 0, `${name}: ${same.stdout}${same.stderr}`);
      } else {
        const want = Buffer.isBuffer(expected[name]) ? expected[name] : fs.readFileSync(expected[name]);
        assert.ok(want.equals(bytes), `${name} differs from the command line's`);
      }
    }
    await page.close();
  });

  test("an invalid setting shows the program's message, and nothing is downloaded", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    const size = await control(page, "textbox", "Square size (PolyminoSquareSize)");
    await size.click({ clickCount: 3 });
    await size.type("x");
    await page.waitForFunction(() => /^PolyminoSquareSize=x$/m.test(document.getElementById("text").value));
    // The messages are the programs' own for the same file.
    const folder = writeFolder({ "design.txt": await textOf(page, "Drawing") });
    const fieldMessage = native("piecegen", ["design.txt"], folder).stdout.toString();
    const viewMessage = native("polymesh", ["pieces", "design.txt", "-o", "x.stl"], folder).stderr.toString().trim();
    assert.match(fieldMessage, /x should be a digit or a dot/);
    const shows = (id, m) =>
      page.waitForFunction(
        (id, m) => {
          const e = document.getElementById(id);
          return !e.hidden && e.textContent === m;
        },
        {},
        id,
        m,
      );
    await shows("setting-PolyminoSquareSize-message", fieldMessage);
    // The view shows the fault instead of the last pieces.
    await shows("view-message", viewMessage);
    const runs = {
      "Download OpenSCAD": () => fieldMessage,
      "Download STL": () => viewMessage,
      "Download 3MF": () => viewMessage,
      "Download tray OpenSCAD": () => native("traygen", ["design.txt"], folder).stdout.toString(),
      "Download tray STL": () =>
        native("polymesh", ["tray", "design.txt", "-o", "x.stl"], folder).stderr.toString().trim(),
    };
    for (const [button, message] of Object.entries(runs)) {
      await (await control(page, "button", button)).click();
      await shows("download-message", message());
    }
    await new Promise((r) => setTimeout(r, 500));
    assert.deepEqual(fs.readdirSync(page.downloads), []);
    await page.close();
  });

  test("Cancel stops a long count, and clicks are handled while it runs", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    const pieces = [
      "start2d V=1 Z=2 L=3 U=4 I=5 W=6 X=7 Y=8 F=9 P=10 N=11 T=12 a=13 b=14 c=15 d=16 e=17 .=0",
      ...pentominoRows,
      "aaaa.bb.cc",
      "....bb.cc.",
      "ddd.e.....",
      ".d..eee...",
      "end2d",
    ];
    await setTextBox(page, "Drawing", pieces.join("\n") + "\n");
    await (await control(page, "checkbox", "Solve in a region of its own")).click();
    await setTextBox(page, "Region", "start2d #=1\n" + "##########\n".repeat(8) + "end2d\n");
    await (await control(page, "button", "Count solutions")).click();
    await statusStarting(page, /^(Counting|\d+ solutions so far\n\d+ % searched)/);
    // Clicks are handled while the count goes on (how soon is the benchmark's to measure).
    const oneSided = await control(page, "checkbox", "One-sided (turned only, not turned over)");
    for (let i = 0; i < 3; i++) {
      const before = await oneSided.evaluate((e) => e.checked);
      await oneSided.click();
      await page.waitForFunction((b) => document.getElementById("one-sided").checked !== b, {}, before);
      assert.match(await statusText(page), /^(Counting|\d+ solutions so far\n\d+ % searched)/);
    }
    await (await control(page, "button", "Cancel")).click();
    const stopped = await statusStarting(page, /ancelled/);
    assert.doesNotMatch(stopped.split("\n")[0], /^\d+ solutions$/);
    await new Promise((r) => setTimeout(r, 1500));
    assert.equal(await statusText(page), stopped);
    await page.close();
  });

  test("a reload, and a copied link in another browser profile, open the same design", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    // Paint from the keyboard: pick Q, go two right and one down, paint.
    const grid = await control(page, "application", "Grid");
    await grid.focus();
    for (const key of ["Q", "ArrowRight", "ArrowRight", "ArrowDown", "Space"]) await page.keyboard.press(key);
    await page.waitForFunction(() => /Q=\d+/.test(document.getElementById("text").value));
    const design = await textOf(page, "Drawing");
    assert.match(design, /\n[A-Z]{2}Q[A-Z]{7}\n/);
    // Undo and redo of the edit, from the keyboard.
    const chord = async (...keys) => {
      for (const k of keys) await page.keyboard.down(k);
      for (const k of keys.reverse()) await page.keyboard.up(k);
    };
    await chord("Control", "z");
    await page.waitForFunction(() => !/Q=/.test(document.getElementById("text").value));
    await chord("Control", "Shift", "z");
    await page.waitForFunction((d) => document.getElementById("text").value === d, {}, design);
    await (await control(page, "checkbox", "One-sided (turned only, not turned over)")).click();
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => document.body.dataset.viewRuns !== undefined);
    assert.equal(await textOf(page, "Drawing"), design);
    assert.equal(await page.$eval("#one-sided", (e) => e.checked), true);

    await (await control(page, "button", "Copy link")).click();
    const link = await textOf(page, "Link");
    assert.match(link, /#d=/);
    const elsewhere = await newProfile(ready.browser);
    const other = await openPage(elsewhere, link);
    await other.waitForFunction(() => document.body.dataset.viewRuns !== undefined);
    assert.equal(await textOf(other, "Drawing"), design);
    await elsewhere.close();
    await page.close();
  });

  test("a screenshot of the 3D view shows every piece in its own colour", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    const view = await page.$("aria/3D view of the pieces");
    // The hues of the pixels that are neither background nor grey.
    const huesSeen = async () => {
      const png = await view.screenshot({ encoding: "base64" });
      return page.evaluate(async (data) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const g = canvas.getContext("2d");
        g.drawImage(image, 0, 0);
        const pixels = g.getImageData(0, 0, image.width, image.height).data;
        const found = [];
        for (let i = 0; i < pixels.length; i += 4) {
          const [r, gr, b] = [pixels[i] / 255, pixels[i + 1] / 255, pixels[i + 2] / 255];
          const max = Math.max(r, gr, b);
          const min = Math.min(r, gr, b);
          if (max - min < 0.2) continue; // the background, and grey
          let h;
          if (max === r) h = ((gr - b) / (max - min) + 6) % 6;
          else if (max === gr) h = (b - r) / (max - min) + 2;
          else h = (r - gr) / (max - min) + 4;
          found.push(h * 60);
        }
        return found;
      }, png);
    };
    // The example defines V=1 Z=2 L=3 ... T=12; the colour rule gives these hues.
    const letters = "VZLUIWXYFPNT";
    const hues = [0, 150, 300, 90, 240, 30, 180, 330, 120, 270, 60, 210];
    const hue = (l) => hues[letters.indexOf(l)];
    const distance = (a, b) => Math.min(Math.abs(a - b), 360 - Math.abs(a - b));
    const countsOf = (seen) => {
      const counts = new Map([...letters].map((l) => [l, 0]));
      for (const h of seen) {
        const best = [...letters].reduce((a, b) => (distance(h, hue(a)) <= distance(h, hue(b)) ? a : b));
        if (distance(h, hue(best)) < 8) counts.set(best, counts.get(best) + 1);
      }
      return counts;
    };
    // The view draws in a worker of its own, after the page has its mesh: look until it has.
    let counts = countsOf(await huesSeen());
    for (let look = 0; look < 40 && [...counts.values()].some((c) => c <= 50); look++) {
      await new Promise((r) => setTimeout(r, 250));
      counts = countsOf(await huesSeen());
    }
    for (const [letter, count] of counts) assert.ok(count > 50, `${letter}: ${count} pixels of its colour`);
    await page.close();
  });
});
