// The designer page: one design (the input file's text, and a region's text), shown as a
// grid, as text, as a settings form and in 3D, counted and downloaded through the engine.

import * as engine from "./engine_calls.js";
import { Grid, emptyCharacter, withGrid, withSetting, toBytes } from "./design_text.js";
import { GridEditor } from "./grid_editor.js";
import { SettingsForm, messageOf } from "./settings_form.js";
import { View3D } from "./view3d.js";
import { SolvePanel } from "./solve_panel.js";
import { Downloads } from "./downloads.js";
import { restoreDesign, storeDesign, linkTo } from "./keep.js";
import { Colours } from "./colors.js";
import pentominoes from "../../examples/piecegen/pentominoes.txt";
import tetrominoes from "../../examples/piecegen/tetrominoes.txt";

const examples = {
  "pentominoes.txt": pentominoes,
  "tetrominoes.txt": tetrominoes,
};
const defaultRegion = "start2d #=1 .=0\n######\n######\n######\n######\n######\n######\n######\n######\n######\n######\nend2d\n";

const $ = (id) => document.getElementById(id);
const dot = ".".charCodeAt(0);

// One drawn text (the design, or the region) with its grid editor, text box and reading.
class DrawnText {
  constructor({ gridBox, textBox, rows, columns, label, onChange, currentCharacter }) {
    this.text = "";
    this.readText = "";
    this.reading = null;
    this.textBox = textBox;
    this.rows = rows;
    this.columns = columns;
    this.onChange = onChange;
    this.editor = new GridEditor(gridBox, {
      label,
      isEmpty: (byte) => this.isEmpty(byte),
      colours: () => this.colours(),
      currentCharacter,
      emptyCharacter: () => this.empty(),
      pickCharacter: (byte) => this.pick?.(byte),
      onChange: (grid, { final }) => this.setText(this.withGrid(grid), "grid", final),
    });
    textBox.addEventListener("input", () => this.setText(textBox.value, "text", true));
    const resize = () => {
      const h = Number.parseInt(rows.value, 10);
      const w = Number.parseInt(columns.value, 10);
      if (!(h >= 1 && h <= 99 && w >= 1 && w <= 99)) return;
      const grid = this.grid() ?? new Grid(0, 0);
      if (grid.width === w && grid.height === h) return;
      this.setText(this.withGrid(grid.resized(h, w, this.empty())), "size", true);
    };
    rows.addEventListener("change", resize);
    columns.addEventListener("change", resize);
  }

  definitions() {
    return this.reading?.definitions ?? new Map();
  }
  colours() {
    if (this.coloured !== this.reading) {
      this.coloured = this.reading;
      this.palette = new Colours(this.definitions());
    }
    return this.palette;
  }
  isEmpty(byte) {
    return (this.definitions().get(byte) ?? 0) === 0;
  }
  empty() {
    return emptyCharacter(this.definitions()) ?? dot;
  }
  grid() {
    return this.reading?.grid ?? null;
  }
  // The text with the grid as its drawing. The grid holds every edit so far, so it is written
  // into the text that the last reading was made of, which may be older than this.text
  // while a reading is under way.
  withGrid(grid) {
    if (this.reading && !this.reading.grid) return this.text;
    return withGrid(this.readText, this.reading, grid, this.empty());
  }

  async setText(text, source, final) {
    performance.mark("designer:edit");
    this.text = text;
    const reading = await engine.readDrawing(text);
    if (this.text !== text) return;  // a newer text is being read
    this.reading = reading;
    this.readText = text;
    if (source !== "text") this.textBox.value = text;
    if (source !== "grid") this.editor.show(this.grid());
    const grid = this.grid();
    if (grid && source !== "size") {
      this.rows.value = grid.height;
      this.columns.value = grid.width;
    }
    this.onChange(source, final);
  }
}

class Page {
  constructor() {
    this.undo = [];
    this.redo = [];
    this.committed = null;
    this.character = "A".charCodeAt(0);
    this.design = new DrawnText({
      gridBox: $("grid-box"),
      textBox: $("text"),
      rows: $("rows"),
      columns: $("columns"),
      label: "Grid",
      currentCharacter: () => this.character,
      onChange: (source, final) => this.changed(source, final),
    });
    this.design.pick = (byte) => this.pickCharacter(byte);
    this.region = new DrawnText({
      gridBox: $("region-grid-box"),
      textBox: $("region-text"),
      rows: $("region-rows"),
      columns: $("region-columns"),
      label: "Region grid",
      currentCharacter: () => this.regionCharacter(),
      onChange: (source, final) => this.changed(source, final),
    });
    this.form = new SettingsForm($("settings-form"), engine.run, (name, value) =>
      this.design.setText(withSetting(this.design.text, name, value), "form", true),
    );
    this.view = new View3D($("canvas"));
    this.viewRun = 0;
    this.solver = new SolvePanel(this, $("status"), $("progress"), $("solutions"));
    this.downloads = new Downloads(this, $("download-message"));
    this.wireControls();
  }

  wireControls() {
    const select = $("example");
    for (const name of Object.keys(examples)) select.add(new Option(name, name));
    select.addEventListener("change", () => {
      if (select.value) this.load(examples[select.value], select.value);
      select.value = "";
    });
    $("load").addEventListener("change", async (e) => {
      const file = e.target.files[0];
      if (file) this.load(await file.text(), file.name);
    });
    document.addEventListener("dragover", (e) => e.preventDefault());
    document.addEventListener("drop", async (e) => {
      const file = e.dataTransfer?.files?.[0];
      if (!file) return;
      e.preventDefault();
      this.load(await file.text(), file.name);
    });
    $("char").addEventListener("input", () => {
      const value = $("char").value;
      if (value) this.pickCharacter(value.charCodeAt(0));
    });
    $("undo").addEventListener("click", () => this.step(this.undo, this.redo));
    $("redo").addEventListener("click", () => this.step(this.redo, this.undo));
    document.addEventListener("keydown", (e) => {
      const editing = ["TEXTAREA", "INPUT"].includes(document.activeElement?.tagName);
      if (!(e.ctrlKey || e.metaKey) || editing) return;
      if (e.key.toLowerCase() === "z" && !e.shiftKey) this.step(this.undo, this.redo);
      else if (e.key.toLowerCase() === "z" || e.key.toLowerCase() === "y") this.step(this.redo, this.undo);
      else return;
      e.preventDefault();
    });
    for (const id of ["assembled", "tray", "segments"]) {
      $(id).addEventListener("change", () => this.changed("view", true));
    }
    $("use-region").addEventListener("change", () => {
      $("region-box").hidden = !$("use-region").checked;
      this.changed("options", true);
    });
    $("one-sided").addEventListener("change", () => this.changed("options", true));
    $("copy-link").addEventListener("click", () => this.copyLink());
  }

  keptDesign() {
    return {
      text: this.design.text,
      region: this.region.text,
      options: {
        assembled: $("assembled").checked,
        tray: $("tray").checked,
        segments: $("segments").value,
        oneSided: $("one-sided").checked,
        useRegion: $("use-region").checked,
      },
    };
  }

  async open(kept) {
    const o = kept.options ?? {};
    if (o.assembled !== undefined) $("assembled").checked = o.assembled;
    if (o.tray !== undefined) $("tray").checked = o.tray;
    if (o.segments) $("segments").value = o.segments;
    if (o.oneSided !== undefined) $("one-sided").checked = o.oneSided;
    if (o.useRegion !== undefined) $("use-region").checked = o.useRegion;
    $("region-box").hidden = !$("use-region").checked;
    await this.region.setText(kept.region ?? defaultRegion, "load", false);
    this.ready = true;
    await this.design.setText(kept.text, "load", false);
    this.committed = this.snapshot();
    // Painting starts with the drawing's first piece character.
    const first = [...this.design.definitions()].find(([, value]) => value !== 0);
    if (first) this.pickCharacter(first[0]);
  }

  snapshot() {
    return { text: this.design.text, region: this.region.text };
  }

  async load(text, name) {
    this.fileName = name;
    await this.design.setText(text, "load", true);
  }

  async step(from, to) {
    const state = from.pop();
    if (!state) return;
    to.push(this.snapshot());
    this.committed = state;
    await this.region.setText(state.region, "undo", false);
    await this.design.setText(state.text, "undo", false);
  }

  regionCharacter() {
    for (const [byte, value] of this.region.definitions()) if (value !== 0) return byte;
    return "#".charCodeAt(0);
  }

  pickCharacter(byte) {
    if (byte <= 0x20 || byte === "=".charCodeAt(0)) return;
    this.character = byte;
    $("char").value = String.fromCharCode(byte);
    this.showPalette();
  }

  showPalette() {
    const palette = $("palette");
    palette.replaceChildren();
    const bytes = [...this.design.definitions()].filter(([, v]) => v !== 0).map(([b]) => b);
    if (!bytes.includes(this.character)) bytes.push(this.character);
    for (const byte of bytes.sort((a, b) => a - b)) {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = String.fromCharCode(byte);
      b.style.background = this.design.colours().css(byte);
      b.setAttribute("role", "radio");
      b.setAttribute("aria-checked", String(byte === this.character));
      b.setAttribute("aria-label", `Paint with ${String.fromCharCode(byte)}`);
      b.addEventListener("click", () => this.pickCharacter(byte));
      palette.append(b);
    }
  }

  changed(source, final) {
    if (!this.ready) return;
    if (final && this.committed) {
      const now = this.snapshot();
      if (now.text !== this.committed.text || now.region !== this.committed.region) {
        this.undo.push(this.committed);
        this.redo = [];
        this.committed = now;
      }
    }
    const message = this.design.reading?.message ?? "";
    $("drawing-message").textContent = message;
    this.showPalette();
    storeDesign(localStorage, this.keptDesign());
    // Options of the count alone change nothing in the view.
    if (source !== "options") this.updateView();
    this.form.update(this.design.text);
  }

  files() {
    const files = { "design.txt": toBytes(this.design.text) };
    if ($("use-region").checked) files["region.txt"] = toBytes(this.region.text);
    return files;
  }

  segmentArgs() {
    const n = $("segments").value.trim();
    return n ? ["--segments", n] : [];
  }

  // Makes the solids of the current design and shows them, or the fault; a newer edit
  // started meanwhile wins.
  async updateView() {
    const run = ++this.viewRun;
    const files = { "design.txt": toBytes(this.design.text) };
    const place = $("assembled").checked ? ["--assembled"] : [];
    const pieces = await engine.meshes(["pieces", "design.txt", ...this.segmentArgs(), ...place], files);
    const tray = $("tray").checked
      ? await engine.meshes(["tray", "design.txt", ...this.segmentArgs(), "--assembled"], files)
      : { status: 0, solids: [] };
    if (run !== this.viewRun) return;
    const fault = [pieces, tray].find((r) => r.status !== 0);
    const message = $("view-message");
    if (fault) {
      message.textContent = messageOf(fault);
      message.hidden = false;
      this.view.clear();
      this.view.render();
    } else {
      message.hidden = true;
      this.view.show(pieces.solids, tray.solids, {
        colours: this.design.colours(),
        trayBeside: !$("assembled").checked,
      });
    }
    // The benchmark times edits and page loads to these marks.
    performance.mark("designer:view");
    requestAnimationFrame(() => performance.mark("designer:frame"));
    document.body.dataset.viewRuns = String(run);
  }

  async copyLink() {
    const link = linkTo(location, this.keptDesign());
    history.replaceState(null, "", link);
    $("link").value = link;
    try {
      await navigator.clipboard.writeText(link);
    } catch {
      // Without the clipboard the link stands in its field, selected for copying.
      $("link").select();
    }
  }
}

// The engine is fetched and compiled while the page sets up its view.
const engineReady = engine.readDrawing("");
const page = new Page();
await engineReady;
const kept = restoreDesign(location, localStorage);
await page.open(kept ?? { text: pentominoes, region: defaultRegion });
