// The designer page: one design (the input file's text, a region's text and the options),
// shown as a grid, as text, as a settings form and in 3D, counted and downloaded through the
// engine in workers. This module only finds the page's parts and wires them to the design.

import * as engine from "./engine_calls.js";
import { blankDesign, settingText, withSetting } from "./design_text.js";
import { Design, defaultRegion } from "./design.js";
import { Readings } from "./readings.js";
import { DrawnText } from "./drawn_text.js";
import { Palette } from "./palette.js";
import { SettingsForm, pieceSettings, traySettings } from "./settings_form.js";
import { ViewPanel } from "./view_panel.js";
import { SolvePanel } from "./solve_panel.js";
import { ChallengePanel } from "./challenge_panel.js";
import { Downloads, save } from "./downloads.js";
import { showGallery } from "./gallery.js";
import { showPieces } from "./piece_list.js";
import { PrintPanel } from "./print_panel.js";
import { TextMarks } from "./text_marks.js";
import { Keeper } from "./keeper.js";
import { keptDesign } from "./keep.js";
import { Notice } from "./notice.js";
import { LayerControls } from "./layers.js";
import { messageOf } from "./settings_form.js";
import pentominoes from "../../examples/piecegen/pentominoes.txt";

/** @type {<T extends HTMLElement = HTMLInputElement>(id: string) => T} */
const $ = (id) => /** @type {any} */ (document.getElementById(id));

const notice = new Notice($("notice"));
const kept = keptDesign(localStorage);
if (kept && "fault" in kept) notice.show(`The design kept in this browser was not opened: ${kept.fault}.`);
const design =
  kept && "design" in kept
    ? new Design(kept.design, kept.history)
    : new Design({ text: pentominoes, options: { name: "pentominoes" } });
const readings = new Readings(design);

const palette = new Palette($("palette"), $("char"));
const regionCharacter = () => {
  for (const [byte, value] of readings.of("region").definitions) if (value !== 0) return byte;
  return "#".charCodeAt(0);
};
/** @type {LayerControls} */
let layerControls;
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
  resizeLayers: (rows, columns) => layerControls.resize(rows, columns),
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
const layerReads = engine.readLane();
layerControls = new LayerControls({
  design,
  readings,
  field: $("layer"),
  count: $("layer-count"),
  add: $("add-layer"),
  remove: $("remove-layer"),
  exploded: $("exploded"),
  message: $("layer-message"),
  edit: engine.editLayers,
  read: (text, layer) => engine.readDrawing(text, layerReads, layer),
  messageOf,
});
/** Whether the design's text is a polycube drawing, as the engine read it. */
const polycube = () => readings.of("text").layers > 0;
let picked = false;
const marks = new TextMarks($("text"), $("text-marks"));
let listed = 0;
const listPieces = async () => {
  const run = ++listed;
  const read = readings.of("text");
  const result = read.grid ? await engine.pieceList(read.text, { oneSided: Boolean(design.options.oneSided) }) : null;
  if (run !== listed) return;
  showPieces($("piece-list"), result?.pieces ?? [], read.colours);
};
design.listen(({ parts }) => parts.has("options") && listPieces());
readings.listen((part) => {
  if (part !== "text") return;
  const read = readings.of("text");
  $("drawing-message").textContent = read.message;
  const reading = read.reading;
  marks.show(read.text, reading && "problem" in reading ? reading.problem : null);
  if (!(reading && "problem" in reading)) listPieces();
  // Painting starts with the drawing's first piece character.
  const first = [...read.definitions].find(([byte, value]) => value !== 0 && byte > 0x20 && byte < 0x7f);
  if (!picked && first) palette.pick(first[0]);
  picked ||= Boolean(first);
  palette.show(read.definitions, read.colours);
});
palette.addEventListener("pick", () => drawn.editor.draw());

let formEdits = Promise.resolve();
const form = new SettingsForm(
  $("settings-form"),
  engine.run,
  // The edit goes where the engine's reader finds the setting in the text it was asked about.
  // Edits are made one after another, in the order typed.
  (name, value) => {
    formEdits = formEdits.then(async () => {
      for (;;) {
        const text = design.text;
        const place = await form.place(text, name);
        if (design.text !== text) continue;
        design.setText(withSetting(text, name, value, place), { source: "form" });
        return;
      }
    });
  },
  engine.settingNote,
  engine.readSetting,
);
let formBehind = false;
design.listen(({ parts, final }) => {
  formBehind ||= parts.has("text");
  if (formBehind && final) form.update(design.text);
  formBehind &&= !final;
});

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
  more: $("more-solutions"),
  count: $("count"),
  cancel: $("cancel"),
  oneSided: $("one-sided"),
  useRegion: $("use-region"),
  regionBox: $("region-box"),
});
new ChallengePanel({
  design,
  readings,
  count: $("challenge-count"),
  levels: $("challenge-levels"),
  seed: $("challenge-seed"),
  make: $("make-challenges"),
  cancel: $("cancel-challenges"),
  progress: $("challenge-progress"),
  status: $("challenge-status"),
  list: $("challenges"),
  shown: $("challenge-shown"),
  solution: $("show-solution"),
  download: $("dl-cards"),
  print: $("print-cards"),
  printed: $("printed-cards"),
  save,
});
const downloadButtons = ["dl-txt", "dl-scad", "dl-tray-scad", "dl-stl", "dl-tray-stl", "dl-3mf", "dl-tray-3mf"];
new Downloads({
  design,
  message: $("download-message"),
  buttons: Object.fromEntries(downloadButtons.map((id) => [id, $(id)])),
  polycube,
});
const keeper = new Keeper({ design, notice, storage: localStorage, copyButton: $("copy-link"), linkField: $("link") });

new PrintPanel($("print-panel"), design, {
  calls: { ...engine, plate: (args, files) => engine.plateLane.request("meshes", [args, files]) },
  files: () => ({ "design.txt": new TextEncoder().encode(design.text) }),
  segments: () =>
    String(design.options.segments).trim() ? ["--segments", String(design.options.segments).trim()] : [],
  colours: () => readings.of("text").colours,
  polycube,
  onRead: (listener) => readings.listen((part) => part === "text" && listener()),
  save,
});

// The design's name, which names its downloads.
const nameField = $("name");
const showName = () => {
  if (document.activeElement !== nameField) nameField.value = String(design.options.name);
};
nameField.addEventListener("change", () => design.setOption("name", nameField.value.trim() || "design"));
design.listen(showName);
showName();
/** A file's or an example's name without its extension. @param {string} file */
const baseName = (file) => file.replace(/^.*\//, "").replace(/\.[^.]*$/, "") || "design";

// Loading a file or an example, a new design, and undo and redo.
showGallery(
  $("gallery"),
  (text, layer) => engine.readDrawing(text, engine.readLane(), layer),
  (example) =>
    design.replace(
      {
        text: example.text,
        region: example.regionText ?? defaultRegion,
        options: {
          ...design.options,
          name: example.name,
          oneSided: Boolean(example.oneSided),
          useRegion: Boolean(example.regionText),
          tray: Boolean(example.tray),
          labels: example.labels ?? "none",
        },
      },
      "example",
    ),
);
const dialog = /** @type {HTMLDialogElement} */ ($("new-design-dialog"));
$("new-design").addEventListener("click", () => dialog.showModal());
dialog.addEventListener("close", async () => {
  if (dialog.returnValue !== "start") return;
  const rows = Number.parseInt($("new-rows").value, 10);
  const columns = Number.parseInt($("new-columns").value, 10);
  if (!(rows >= 1 && rows <= 99 && columns >= 1 && columns <= 99)) return;
  const names = [...pieceSettings, ...traySettings].map((s) => s.name);
  const now = design.text;
  const places = await Promise.all(names.map((name) => form.place(now, name)));
  const text = blankDesign(
    names.map((name, i) => [name, settingText(now, places[i])]),
    rows,
    columns,
  );
  design.replace({ ...design.state, text, options: { ...design.options, name: "design" } }, "new");
});
const fileReads = engine.readLane();
const load = async (/** @type {File | undefined} */ file) => {
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  // What is not text (NUL bytes, not UTF-8) is refused before it becomes the design.
  const reading = await engine.readDrawing(bytes, fileReads);
  if (reading && "problem" in reading && reading.problem.kind === "not-text") {
    notice.show(`${file.name}: ${reading.problem.message}`);
    return;
  }
  const text = new TextDecoder().decode(bytes);
  design.replace({ ...design.state, text, options: { ...design.options, name: baseName(file.name) } }, "file");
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
    detail: { source: "load", parts: new Set(["text", "region", "options"]), final: true },
  }),
);
showSteps();
