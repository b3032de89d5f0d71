// The designer page: one design (the input file's text, a region's text and the options),
// shown as a grid, as text, as a settings form and in 3D, counted and downloaded through the
// engine in workers. This module only finds the page's parts and wires them to the design.

import * as engine from "./engine_calls.js";
import { withSetting } from "./design_text.js";
import { Design } from "./design.js";
import { Readings } from "./readings.js";
import { DrawnText } from "./drawn_text.js";
import { Palette } from "./palette.js";
import { SettingsForm } from "./settings_form.js";
import { ViewPanel } from "./view_panel.js";
import { SolvePanel } from "./solve_panel.js";
import { Downloads } from "./downloads.js";
import { Keeper } from "./keeper.js";
import { keptDesign } from "./keep.js";
import { Notice } from "./notice.js";
import pentominoes from "../../examples/piecegen/pentominoes.txt";
import tetrominoes from "../../examples/piecegen/tetrominoes.txt";

const examples = {
  "pentominoes.txt": pentominoes,
  "tetrominoes.txt": tetrominoes,
};

/** @type {<T extends HTMLElement = HTMLInputElement>(id: string) => T} */
const $ = (id) => /** @type {any} */ (document.getElementById(id));

const notice = new Notice($("notice"));
const kept = keptDesign(localStorage);
if (kept && "fault" in kept) notice.show(`The design kept in this browser was not opened: ${kept.fault}.`);
const design = kept && "design" in kept ? new Design(kept.design, kept.history) : new Design({ text: pentominoes });
const readings = new Readings(design);

const palette = new Palette($("palette"), $("char"));
const regionCharacter = () => {
  for (const [byte, value] of readings.of("region").definitions) if (value !== 0) return byte;
  return "#".charCodeAt(0);
};
const drawn = new DrawnText({
  design,
  readings,
  part: "text",
  gridBox: $("grid-box"),
  textBox: $("text"),
  rows: $("rows"),
  columns: $("columns"),
  label: "Grid",
  currentCharacter: () => palette.character,
  pickCharacter: (byte) => palette.pick(byte),
});
new DrawnText({
  design,
  readings,
  part: "region",
  gridBox: $("region-grid-box"),
  textBox: $("region-text"),
  rows: $("region-rows"),
  columns: $("region-columns"),
  label: "Region grid",
  currentCharacter: regionCharacter,
  pickCharacter: () => {},
});
let picked = false;
readings.listen((part) => {
  if (part !== "text") return;
  const read = readings.of("text");
  $("drawing-message").textContent = read.message;
  // Painting starts with the drawing's first piece character.
  const first = [...read.definitions].find(([byte, value]) => value !== 0 && byte > 0x20 && byte < 0x7f);
  if (!picked && first) palette.pick(first[0]);
  picked ||= Boolean(first);
  palette.show(read.definitions, read.colours);
});
palette.addEventListener("pick", () => drawn.editor.draw());

const form = new SettingsForm($("settings-form"), engine.run, (name, value) =>
  design.setText(withSetting(design.text, name, value), { source: "form" }),
);
design.listen(({ parts }) => parts.has("text") && form.update(design.text));

new ViewPanel({
  design,
  readings,
  canvas: $("canvas"),
  message: $("view-message"),
  state: $("view-state"),
  assembled: $("assembled"),
  tray: $("tray"),
  segments: $("segments"),
});
new SolvePanel({
  design,
  readings,
  status: $("status"),
  progress: $("progress"),
  list: $("solutions"),
  count: $("count"),
  cancel: $("cancel"),
  oneSided: $("one-sided"),
  useRegion: $("use-region"),
  regionBox: $("region-box"),
});
const downloadButtons = ["dl-txt", "dl-scad", "dl-tray-scad", "dl-stl", "dl-tray-stl", "dl-3mf", "dl-tray-3mf"];
new Downloads({
  design,
  message: $("download-message"),
  buttons: Object.fromEntries(downloadButtons.map((id) => [id, $(id)])),
});
const keeper = new Keeper({ design, notice, storage: localStorage, copyButton: $("copy-link"), linkField: $("link") });

// Loading a file or an example, and undo and redo.
const select = /** @type {HTMLSelectElement} */ ($("example"));
for (const name of Object.keys(examples)) select.add(new Option(name, name));
select.addEventListener("change", () => {
  if (select.value) design.replace({ ...design.state, text: examples[select.value] }, "example");
  select.value = "";
});
const load = async (/** @type {File | undefined} */ file) => {
  if (file) design.replace({ ...design.state, text: await file.text() }, "file");
};
$("load").addEventListener("change", () => load($("load").files[0]));
document.addEventListener("dragover", (e) => e.preventDefault());
document.addEventListener("drop", (e) => {
  const file = e.dataTransfer?.files?.[0];
  if (!file) return;
  e.preventDefault();
  load(file);
});
const undo = $("undo");
const redo = $("redo");
undo.addEventListener("click", () => design.undo());
redo.addEventListener("click", () => design.redo());
document.addEventListener("keydown", (e) => {
  const editing = ["TEXTAREA", "INPUT"].includes(document.activeElement?.tagName);
  if (!(e.ctrlKey || e.metaKey) || editing) return;
  const key = e.key.toLowerCase();
  if (key === "z" && !e.shiftKey) design.undo();
  else if (key === "z" || key === "y") design.redo();
  else return;
  e.preventDefault();
});
const showSteps = () => {
  undo.disabled = !design.history.canUndo && design.committed === design.state;
  redo.disabled = !design.history.canRedo;
};
design.listen(showSteps);

// The first showing: every part reads the design as a change from nothing.
keeper.openLink();
design.dispatchEvent(
  new CustomEvent("change", {
    detail: { source: "load", parts: new Set(["text", "region", "options"]), final: false },
  }),
);
showSteps();
