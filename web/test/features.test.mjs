// The designer page's features for a designer, in headless Chromium through the controls'
// accessible names: the drawing's faults in plain words with the line marked, a file that is
// not text refused, a new design, more solutions, the print bed and the kit's and the fit
// print's downloads against the command line's files.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {
  control,
  downloaded,
  folderWith as folderUnder,
  freshPage,
  native,
  setTextBox,
  siteAndBrowser,
  skipUnlessReady,
  textOf,
  waitForText,
} from "./browser.mjs";

skipUnlessReady();
const here = path.dirname(new URL(import.meta.url).pathname);
const examples = path.resolve(here, "../../examples");
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "designer-features-"));

const setDrawing = (page, text) => setTextBox(page, "Drawing", text);

async function loadFile(page, file) {
  const chooser = page.waitForFileChooser();
  await page.click('input[type="file"][aria-label="Load file"]');
  await (await chooser).accept([file]);
}

// A folder of its own under the scratch folder, holding files.
const folderWith = (files) => folderUnder(scratch, files);

const messageOf = (page, id) => page.$eval(`#${id}`, (e) => e.textContent);

describe("designer features", () => {
  const ready = siteAndBrowser(before, after);
  after(() => fs.rmSync(scratch, { recursive: true, force: true }));

  test("a drawing at fault is told by row, its line marked, the last good grid kept greyed", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    const settings = "PolyminoType=0\nPolyminoSquareSize=10\nPolyminoZTop=5\nPolyminoZBottom=0\n";
    const faults = [
      [
        "start2d #=1 .=0\n" + "##########\n".repeat(2) + "#########\n" + "end2d\n",
        /^Row 3 has 9 cells; the rows above have 10$/,
        "#########",
      ],
      ["start2d #=1 .=0\n###\n#Q#\nend2d\n", /^'Q' is not defined on the start2d line$/, "#Q#"],
      ["start2d #=1 .=0\n###\n", /^The drawing has no end2d line$/, "start2d #=1 .=0"],
    ];
    for (const [drawing, message, line] of faults) {
      await setDrawing(page, settings + drawing);
      await waitForText(page, "drawing-message", message);
      assert.equal(await page.$eval("#text", (e) => e.getAttribute("aria-invalid")), "true");
      assert.equal(await page.$eval("#text-marks mark", (e) => e.textContent), line);
      assert.ok(await page.$eval("#grid-box", (e) => e.classList.contains("stale")));
      // The grid is the last good one (the pentominoes' 10 by 6), not a blank.
      assert.equal(await page.$eval("#columns", (e) => e.value), "10");
    }
    await setDrawing(page, settings + "start2d #=1 .=0\n##\nend2d\n");
    await waitForText(page, "piece-list", /^#: 2 cells, domino$/);
    assert.equal(await messageOf(page, "drawing-message"), "");
    assert.equal(await page.$eval("#text", (e) => e.getAttribute("aria-invalid")), "false");
    assert.ok(!(await page.$eval("#grid-box", (e) => e.classList.contains("stale"))));
    await page.close();
  });

  test("text beyond ASCII survives a grid edit, and a setting read other than written says so", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    const note = "Café à la carte: «pièces» — 五\n";
    const settings = "PolyminoType=0\nPolyminoSquareSize=10\nPolyminoZTop=5\nPolyminoZBottom=0\n";
    await setDrawing(page, note + settings + "start2d #=1 .=0\n...\n...\nend2d\n" + note);
    await page.waitForFunction(() => document.getElementById("columns").value === "3");
    const grid = await control(page, "application", "Grid");
    const box = await grid.boundingBox();
    await page.mouse.click(box.x + box.width / 6, box.y + box.height / 4);
    await page.waitForFunction(() => /start2d[^\n]*\n[^.]\.\.\n/.test(document.getElementById("text").value));
    const text = await textOf(page);
    assert.ok(text.startsWith(note + settings), text);
    assert.ok(text.endsWith("end2d\n" + note), text);
    const size = await control(page, "textbox", "Square size (PolyminoSquareSize)");
    await size.click({ clickCount: 3 });
    await size.type("1e30");
    await waitForText(page, "setting-PolyminoSquareSize-message", /^1e30 is read as 1: write a plain decimal$/);
    await page.close();
  });

  test("a file that is not text is refused and the design stays", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    const before = await textOf(page);
    for (const [name, bytes] of [
      ["zeros.txt", Buffer.from("start2d #=1\n#\0#\nend2d\n")],
      ["latin1.txt", Buffer.from([0x63, 0x61, 0x66, 0xe9, 0x0a])],
    ]) {
      const file = path.join(folderWith({ [name]: bytes }), name);
      await loadFile(page, file);
      await waitForText(page, "notice", new RegExp(`^${name}: This file is not a text drawing`));
      assert.equal(await textOf(page), before);
    }
    await page.close();
  });

  test("a new design is a blank drawing with the current settings and nothing else", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    await (await control(page, "button", "New design")).click();
    const rows = await control(page, "spinbutton", "Rows of the new design");
    await rows.click({ clickCount: 3 });
    await rows.type("3");
    const columns = await control(page, "spinbutton", "Columns of the new design");
    await columns.click({ clickCount: 3 });
    await columns.type("4");
    await (await control(page, "button", "Start")).click();
    await page.waitForFunction(() => document.getElementById("columns").value === "4");
    const text = await textOf(page);
    // The pentominoes' settings, and no line of their notes or drawing.
    assert.equal(
      text,
      "PolyminoType=5\nPolyminoSquareSize=10\nPolyminoZTop=6\nPolyminoZBottom=0\n" +
        "TrayWall=2\nTrayFloor=1.5\nTrayDepth=4\nTrayGap=0.3\n\n" +
        "start2d .=0\n....\n....\n....\nend2d\n",
    );
    assert.equal(await page.$eval("#rows", (e) => e.value), "3");
    assert.equal(await page.$eval("#name", (e) => e.value), "design");
    await page.close();
  });

  test("the gallery's designs open with their names, and More solutions reaches Solution 9 and on", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    const gallery = await page.$$("#gallery button");
    assert.ok(gallery.length >= 8);
    // Each design has its thumbnail (a drawing of cubes one for each layer), drawn one after another.
    await page.waitForFunction(
      (n) => [...document.querySelectorAll("#gallery button")].filter((b) => b.querySelector("canvas")).length === n,
      {},
      gallery.length,
    );
    await (await control(page, "button", "16 L tetrominoes in 8 by 8")).click();
    await page.waitForFunction(() => document.getElementById("name").value === "sixteen_l_tetrominoes");
    // Identical pieces are marked as such.
    await waitForText(page, "piece-list", /same shape as/);
    await (await control(page, "button", "The twelve pentominoes in 6 by 10")).click();
    await page.waitForFunction(() => document.getElementById("name").value === "pentominoes");
    await (await control(page, "button", "Count solutions")).click();
    await waitForText(page, "status", /^2339 solutions\n/);
    await control(page, "button", "Solution 8");
    await (await control(page, "button", "More solutions")).click();
    await control(page, "button", "Solution 16");
    await (await control(page, "button", "More solutions")).click();
    await control(page, "button", "Solution 24");
    // The pages go on in the program's order: the 24 are its first 24.
    const folder = folderWith({ "design.txt": await textOf(page) });
    const printed = native("polysolve", ["design.txt", "--print", "24"], folder).stdout.toString();
    const rows = printed.match(/^start2d [^\n]*\n([\s\S]*?)^end2d$/gm).map((b) => b.split("\n").slice(1, -1).join(""));
    const shown = await page.$$eval("#solutions button", (buttons) => buttons.map((b) => b.getAttribute("aria-label")));
    assert.deepEqual(
      shown,
      rows.map((_, i) => `Solution ${i + 1}`),
    );
    await (await control(page, "button", "Solution 9")).click();
    await page.waitForFunction(
      (row) => document.getElementById("text").value.replace(/\n/g, "").includes(row),
      {},
      rows[8],
    );
    await page.close();
  });

  test("a set too large for the bed: the bed it needs is offered, and then the set downloads", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    // The pentominoes as plain prisms at three times the size do not fit on 200 by 200.
    const text = fs
      .readFileSync(path.join(examples, "piecegen/pentominoes.txt"), "utf8")
      .replace("PolyminoSquareSize=10", "PolyminoSquareSize=30")
      .replace("PolyminoType=5", "PolyminoType=0");
    await setDrawing(page, text);
    await waitForText(page, "print-panel", /need a bed of at least \d+ by \d+ mm/);
    await waitForText(page, "print-panel", /Set the bed to \d+ by \d+ mm/);
    const [, width, depth] = /Set the bed to (\d+) by (\d+) mm/.exec(await messageOf(page, "print-panel"));
    const setBed = await control(page, "button", `Set the bed to ${width} by ${depth} mm`);
    await setBed.click();
    await page.waitForFunction((w) => document.querySelector('[aria-label="Bed width (mm)"]').value === w, {}, width);
    assert.equal(await page.$eval('[aria-label="Bed depth (mm)"]', (e) => e.value), depth);
    await waitForText(page, "print-panel", /12 pieces on a bed of/);
    await (await control(page, "button", "Download STL")).click();
    const stl = await downloaded(page, "pentominoes.stl");
    const folder = folderWith({ "design.txt": text });
    assert.equal(
      native("polymesh", ["pieces", "design.txt", "--bed", `${width},${depth}`, "-o", "n.stl"], folder).status,
      0,
    );
    assert.ok(
      fs.readFileSync(path.join(folder, "n.stl")).equals(stl),
      "the pieces' STL differs from the command line's",
    );
    await page.close();
  });

  test("labels chosen in the print panel are engraved in the 3D view and shown on the plate", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    const views = () => page.evaluate(() => performance.getEntriesByName("designer:view").length);
    const lastTriangles = () =>
      page.evaluate(() => performance.getEntriesByName("designer:view").at(-1).detail.triangles);
    const plate = () => page.$eval('[aria-label="Plate view"]', (c) => c.toDataURL());
    await waitForText(page, "print-panel", /12 pieces on a bed of/);
    const plain = { triangles: await lastTriangles(), plate: await plate() };
    const labels = await control(page, "combobox", "Labels");
    for (const [choice, more] of [
      ["top", true],
      ["none", false],
    ]) {
      const n = await views();
      await labels.select(choice);
      await page.waitForFunction((n) => performance.getEntriesByName("designer:view").length > n, {}, n);
      await page.waitForFunction(
        (before, more) => (document.querySelector('[aria-label="Plate view"]').toDataURL() !== before) === more,
        {},
        plain.plate,
        more,
      );
      const triangles = await lastTriangles();
      assert.ok(
        more ? triangles > plain.triangles : triangles === plain.triangles,
        `${choice}: ${triangles} triangles`,
      );
    }
    await page.close();
  });

  test("the kit's and the fit print's downloads are the command line's files", async () => {
    const page = await freshPage(ready.browser, ready.site.url);
    // Each gallery design with the downloads it shows: the tray's kit, labelled; the fit print.
    const designs = [
      ["A tray with its map", "pentomino_strip_tray", "kit", ["--labels", "top"]],
      ["The fit print", "fit_print", "fit", []],
    ];
    for (const [title, name, command, extra] of designs) {
      await (await control(page, "button", title)).click();
      await page.waitForFunction((n) => document.getElementById("name").value === n, {}, name);
      if (extra.length) await (await control(page, "combobox", "Labels")).select("top");
      const folder = folderWith({ "design.txt": await textOf(page) });
      const what = command === "kit" ? "kit" : "fit print";
      for (const format of ["STL", "3MF"]) {
        await (await control(page, "button", `Download ${what} ${format}`)).click();
        const file = `${name}-${command}.${format.toLowerCase()}`;
        const bytes = await downloaded(page, file, 30000);
        const out = `native-${file}`;
        assert.equal(native("polymesh", [command, "design.txt", ...extra, "-o", out], folder).status, 0);
        if (format === "STL") {
          assert.ok(fs.readFileSync(path.join(folder, out)).equals(bytes), `${file} differs from the command line's`);
        } else {
          fs.writeFileSync(path.join(folder, file), bytes);
          const same = native("threemf_compare", [out, file], folder);
          assert.equal(same.status, 0, `${file}: ${same.stdout}${same.stderr}`);
        }
      }
    }
    await page.close();
  });
});
