// A polycube set in the designer page, in headless Chromium through the controls' accessible
// names: the Soma cube from the gallery, its layers shown and painted one at a time, layers
// added and removed as steps of the history, its count, its view, and its downloads against
// the command line's.
import { describe, test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { control, downloaded, freshPage, native, siteAndBrowser, skipUnlessReady } from "./browser.mjs";

skipUnlessReady();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "designer-polycube-"));
const examples = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../examples/polycube");

const textOf = (page) => page.$eval("#text", (e) => e.value);
const valueOf = (page, name) => page.$eval(`aria/${name}[role="spinbutton"]`, (e) => e.value);
// The rows of every drawing block of text, a block's rows joined by "/".
const blocksOf = (text) =>
  [...text.matchAll(/^start2d[^\n]*\n([\s\S]*?)^end2d$/gm)].map((m) => m[1].trim().split("\n").join("/"));

// A folder of its own under the scratch folder, holding files.
function folderWith(files) {
  const folder = fs.mkdtempSync(path.join(scratch, "native-"));
  for (const [name, content] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), content);
  return folder;
}

async function openSoma(browser, url) {
  const page = await freshPage(browser, url);
  await (await control(page, "button", "The Soma cube: seven polycubes in 3 by 3 by 3")).click();
  await page.waitForFunction(() => document.getElementById("name").value === "soma");
  await page.waitForFunction(() => document.getElementById("layer-count").textContent === "of 3");
  return page;
}

// Paints the cell at row and column of the grid with character.
async function paint(page, row, column, character) {
  const field = await control(page, "textbox", "Piece character");
  await field.click({ clickCount: 3 });
  await field.type(character);
  const grid = await control(page, "application", "Grid");
  const box = await grid.boundingBox();
  const columns = Number(await page.$eval("#columns", (e) => e.value));
  const cell = box.width / columns;
  await page.mouse.click(box.x + (column + 0.5) * cell, box.y + (row + 0.5) * cell);
}

describe("polycubes in the designer page", () => {
  const ready = siteAndBrowser(before, after);
  after(() => fs.rmSync(scratch, { recursive: true, force: true }));

  test("a layer is picked, painted, added and removed, and undo walks the steps back", async () => {
    const page = await openSoma(ready.browser, ready.site.url);
    const soma = await textOf(page);
    assert.deepEqual(blocksOf(soma), ["BBT/AAT/APT", "BVV/BPT/APP", "LZV/LZZ/LLZ"]);
    assert.equal(await valueOf(page, "Layer"), "1");
    // The piece list tells the seven pieces by their cubes.
    await page.waitForFunction(() => document.querySelectorAll("#piece-list li").length === 7);
    assert.match(
      await page.$eval("#piece-list", (e) => e.textContent),
      /^B: 4 cellsT: 4 cellsA: 4 cellsP: 4 cellsV: 3 cells/,
    );
    assert.equal(await page.$eval("aria/Remove layer", (e) => e.disabled), false);
    // Layer 2 in the grid: a cell painted there goes into the second block alone.
    const layer = await control(page, "spinbutton", "Layer");
    await layer.click({ clickCount: 3 });
    await layer.type("2");
    await page.keyboard.press("Tab");
    await page.waitForFunction(() => document.body.dataset.gridLayer === "2");
    await paint(page, 0, 0, "L");
    await page.waitForFunction((t) => document.getElementById("text").value !== t, {}, soma);
    const painted = await textOf(page);
    assert.deepEqual(blocksOf(painted), ["BBT/AAT/APT", "LVV/BPT/APP", "LZV/LZZ/LLZ"]);
    // A layer added above the one shown is empty, and the grid shows it.
    await (await control(page, "button", "Add layer")).click();
    await page.waitForFunction(() => document.getElementById("layer-count").textContent === "of 4");
    const added = await textOf(page);
    assert.match(added, /PolycubeLayers=4\n/);
    assert.deepEqual(blocksOf(added), ["BBT/AAT/APT", "LVV/BPT/APP", ".../.../...", "LZV/LZZ/LLZ"]);
    assert.equal(await valueOf(page, "Layer"), "3");
    // Removing the layer shown gives the painted text back.
    await (await control(page, "button", "Remove layer")).click();
    await page.waitForFunction(() => document.getElementById("layer-count").textContent === "of 3");
    assert.equal(await textOf(page), painted);
    const undo = await control(page, "button", "Undo");
    for (const before of [added, painted, soma]) {
      await undo.click();
      await page.waitForFunction((t) => document.getElementById("text").value === t, {}, before);
    }
    // Rows and columns change every layer: a drawing of cubes has one size.
    const rows = await control(page, "spinbutton", "Rows");
    await rows.click({ clickCount: 3 });
    await rows.type("4");
    await page.keyboard.press("Tab");
    await page.waitForFunction((t) => document.getElementById("text").value !== t, {}, soma);
    assert.deepEqual(blocksOf(await textOf(page)), ["BBT/AAT/APT/...", "BVV/BPT/APP/...", "LZV/LZZ/LLZ/..."]);
    await page.waitForFunction(() => document.getElementById("layer-count").textContent === "of 3");
    assert.equal(await page.$eval("#drawing-message", (e) => e.textContent), "");
    await page.close();
  });

  test("a polycube file loads from a file and from a link", async () => {
    const file = path.join(examples, "tetracubes.txt");
    const tetracubes = fs.readFileSync(file, "utf8");
    const page = await freshPage(ready.browser, ready.site.url);
    const chooser = page.waitForFileChooser();
    await page.click('input[type="file"][aria-label="Load file"]');
    await (await chooser).accept([file]);
    await page.waitForFunction(() => document.getElementById("layer-count").textContent === "of 2");
    assert.equal(await textOf(page), tetracubes);
    assert.equal(await page.$eval("#name", (e) => e.value), "tetracubes");
    await (await control(page, "button", "Copy link")).click();
    await page.waitForFunction(() => document.getElementById("link").value.includes("#d="));
    const link = await page.$eval("#link", (e) => e.value);
    await page.close();
    const opened = await freshPage(ready.browser, link);
    await opened.waitForFunction(() => document.getElementById("layer-count").textContent === "of 2");
    assert.equal(await textOf(opened), tetracubes);
    await opened.close();
  });

  test("the pieces, the box and the OpenSCAD model download as the command line makes them", async () => {
    const page = await openSoma(ready.browser, ready.site.url);
    // The plate holds the seven pieces as cubes.
    await page.waitForFunction(() => /\b7 pieces on a bed of/.test(document.getElementById("print-panel").textContent));
    const folder = folderWith({ "design.txt": await textOf(page) });
    const downloads = [
      ["Download 3MF", "soma.3mf", ["polymesh", "cubes", "design.txt", "-o"]],
      ["Download STL", "soma.stl", ["polymesh", "cubes", "design.txt", "-o"]],
      ["Download tray STL", "soma-tray.stl", ["polymesh", "box", "design.txt", "-o"]],
    ];
    for (const [button, file, [program, ...args]] of downloads) {
      await (await control(page, "button", button)).click();
      const bytes = await downloaded(page, file, 30000);
      const out = `native-${file}`;
      const made = native(program, [...args, out], folder);
      assert.equal(made.status, 0, made.stdout.toString());
      if (file.endsWith(".stl")) {
        assert.ok(fs.readFileSync(path.join(folder, out)).equals(bytes), `${file} differs from the command line's`);
      } else {
        fs.writeFileSync(path.join(folder, file), bytes);
        const same = native("threemf_compare", [out, file], folder);
        assert.equal(same.status, 0, `${file}: ${same.stdout}${same.stderr}`);
      }
    }
    await (await control(page, "button", "Download OpenSCAD")).click();
    const scad = await downloaded(page, "soma.scad", 30000);
    const model = native("cubegen", ["design.txt"], folder);
    assert.equal(model.status, 0);
    assert.ok(model.stdout.equals(scad), "the OpenSCAD model differs from cubegen's");
    await page.close();
  });

  test("the Soma cube counts 240 solutions, shown layer by layer, and one becomes the drawing", async () => {
    const page = await openSoma(ready.browser, ready.site.url);
    const soma = await textOf(page);
    await (await control(page, "button", "Count solutions")).click();
    await page.waitForFunction(
      () => /^\d+ solutions?\n|error/.test(document.querySelector('[aria-label="Count result"]').textContent),
      { timeout: 60000 },
    );
    assert.match(await page.$eval("#status", (e) => e.textContent), /^240 solutions\n11520 tilings/);
    // Each solution a picture of its three layers.
    await control(page, "button", "Solution 8");
    const layers = await page.$$eval("#solutions button", (buttons) =>
      buttons.map((b) => b.querySelectorAll("canvas").length),
    );
    assert.deepEqual(layers, [3, 3, 3, 3, 3, 3, 3, 3]);
    await (await control(page, "button", "More solutions")).click();
    await control(page, "button", "Solution 16");
    // The solutions are polysolve's first, in its order; the ninth becomes the drawing, its
    // layers in place of the drawing's and the rest of the text kept.
    const folder = folderWith({ "design.txt": soma });
    const printed = native("polysolve", ["design.txt", "--print", "16"], folder).stdout.toString();
    const ninth = printed.split(/^(?=PolycubeLayers=)/m)[9];
    await (await control(page, "button", "Solution 9")).click();
    await page.waitForFunction((t) => document.getElementById("text").value !== t, {}, soma);
    const taken = await textOf(page);
    assert.deepEqual(blocksOf(taken), blocksOf(ninth));
    assert.equal(taken.slice(0, soma.indexOf("start2d")), soma.slice(0, soma.indexOf("start2d")));
    await page.close();
  });

  test("the view shows the cubes, and Exploded pulls the layers apart", async () => {
    const page = await openSoma(ready.browser, ready.site.url);
    const exploded = await control(page, "checkbox", "Exploded");
    // Three layers of 15 mm assembled, each piece 0.05 inside its cubes.
    const top = () => page.evaluate(() => Number(document.body.dataset.viewHeight));
    await page.waitForFunction(() => Math.abs(Number(document.body.dataset.viewHeight) - 44.95) < 0.01);
    assert.equal(await page.$eval("#view-message", (e) => e.textContent), "");
    await exploded.click();
    // Each piece rises by 0.6 of its height above the bed: L, alone in the top layer, by 18.03.
    await page.waitForFunction(() => Number(document.body.dataset.viewHeight) > 45);
    assert.ok(Math.abs((await top()) - 62.98) < 0.01, String(await top()));
    await exploded.click();
    await page.waitForFunction(() => Math.abs(Number(document.body.dataset.viewHeight) - 44.95) < 0.01);
    await page.close();
  });
});
