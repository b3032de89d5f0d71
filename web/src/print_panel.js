// Printing from the page: the print bed and the labels, kept with the design's options; a
// plate view of the pieces as polymesh lays them out on that bed; and the kit's and the fit
// print's downloads. Each file is polymesh's own for the same command line; a set that does
// not fit says so with polymesh's message, and offers the bed that the engine found it needs.

import { drawPlate } from "./plate_view.js";
import { messageOf } from "./settings_form.js";
import { meshCommand } from "./layers.js";

/**
 * @typedef {import("./design.js").Design} Design
 * @typedef {{ status: number, stdout: Uint8Array, stderr: Uint8Array, files?: { [name: string]: Uint8Array } }} RunResult
 * @typedef {RunResult & { solids: any[], bedNeeded?: { width: number, depth: number } }} MeshResult
 * @typedef {{
 *   run: (program: string, args: string[], files: object) => Promise<RunResult>,
 *   meshes: (args: string[], files: object) => Promise<MeshResult>,
 *   plate: (args: string[], files: object) => Promise<MeshResult | null>,
 * }} PrintCalls
 */

/**
 * polymesh's arguments for the bed and the labels of the design's options, for command: the
 * pieces take their labels on the face chosen, a tray and a kit theirs in the tray's floor
 * (a kit's pieces on top: polymesh refuses them below), the fit print none.
 * @param {{ [name: string]: string | boolean }} options @param {string} command
 */
export function printArgs(options, command) {
  const args = ["--bed", `${String(options.bedWidth).trim()},${String(options.bedDepth).trim()}`];
  const labels = String(options.labels);
  if (labels === "none" || command === "fit") return args;
  // A polycube piece takes its label on its face up on the plate, a box the set's name.
  if (command === "box") return [...args, "--labels", "--name", String(options.name)];
  args.push(...(command === "tray" || command === "cubes" ? ["--labels"] : ["--labels", labels]));
  return [...args, "--label-depth", String(options.labelDepth).trim()];
}

/**
 * @template {keyof HTMLElementTagNameMap} K
 * @param {K} tag @param {object} [properties] @param {...(Node | string)} children
 * @returns {HTMLElementTagNameMap[K]}
 */
function element(tag, properties = {}, ...children) {
  const e = Object.assign(document.createElement(tag), properties);
  e.append(...children);
  return e;
}

export class PrintPanel {
  /**
   * @param {HTMLElement} box the panel's own element, which it fills
   * @param {Design} design
   * @param {{ calls: PrintCalls, files: () => object, segments: () => string[],
   *   colours: () => { css: (byte: number) => string }, polycube: () => boolean,
   *   onRead: (listener: () => void) => void, save: (name: string, bytes: Uint8Array) => void }} how
   */
  constructor(box, design, { calls, files, segments, colours, polycube, onRead, save }) {
    this.design = design;
    this.polycube = polycube;
    this.calls = calls;
    this.files = files;
    this.segments = segments;
    this.colours = colours;
    this.save = save;
    this.plateRun = 0;
    /** @type {{ width: number, depth: number } | null} */
    this.needed = null;
    /** @type {Map<string, HTMLInputElement | HTMLSelectElement>} */
    this.fields = new Map();
    const number = (/** @type {string} */ label, /** @type {string} */ option) => {
      const input = element("input", { type: "number", min: "0", step: "any" });
      input.setAttribute("aria-label", label);
      input.addEventListener("change", () => design.setOption(option, input.value.trim()));
      this.fields.set(option, input);
      return element("label", {}, `${label} `, input);
    };
    const labels = element("select");
    labels.setAttribute("aria-label", "Labels");
    for (const value of ["none", "top", "bottom"]) labels.add(new Option(value, value));
    labels.addEventListener("change", () => design.setOption("labels", labels.value));
    this.fields.set("labels", labels);
    this.plate = element("canvas", { className: "plate" });
    this.plate.setAttribute("role", "img");
    this.plate.setAttribute("aria-label", "Plate view");
    this.plateLine = element("p", { className: "note" });
    this.message = element("p", { className: "message" });
    this.message.setAttribute("role", "alert");
    this.setBed = element("button", { type: "button", hidden: true });
    this.setBed.addEventListener("click", () => {
      if (!this.needed) return;
      design.replace(
        {
          ...design.state,
          options: { ...design.options, bedWidth: String(this.needed.width), bedDepth: String(this.needed.depth) },
        },
        "options",
      );
    });
    const download = (/** @type {string} */ text, /** @type {string} */ command, /** @type {string} */ suffix) => {
      const b = element("button", { type: "button", textContent: text });
      b.addEventListener("click", () => this.download(command, `${design.options.name}-${suffix}`));
      return b;
    };
    box.append(
      element(
        "div",
        { className: "toolbar" },
        number("Bed width (mm)", "bedWidth"),
        number("Bed depth (mm)", "bedDepth"),
        element("label", {}, "Labels ", labels),
        number("Label depth (mm)", "labelDepth"),
      ),
      element("div", { className: "plate-box" }, this.plate, this.plateLine),
      element(
        "div",
        { className: "toolbar" },
        download("Download kit 3MF", "kit", "kit.3mf"),
        download("Download kit STL", "kit", "kit.stl"),
        download("Download fit print 3MF", "fit", "fit.3mf"),
        download("Download fit print STL", "fit", "fit.stl"),
      ),
      this.message,
      this.setBed,
    );
    // A new text is shown once it is read, which tells whether its pieces are cubes.
    design.listen(({ parts }) => {
      this.showOptions();
      if (parts.has("options")) this.update();
    });
    onRead(() => this.update());
    this.showOptions();
  }

  /** polymesh's command line for command on the design (cubes for a polycube set's pieces). @param {string} flat */
  args(flat) {
    const command = meshCommand(flat, this.polycube());
    return [command, "design.txt", ...this.segments(), ...printArgs(this.design.options, command)];
  }

  /** Shows a fault, with the bed it needs where that is what it is. @param {string} text @param {MeshResult} [result] */
  say(text, result) {
    this.message.textContent = text;
    this.needed = result?.bedNeeded ?? null;
    this.setBed.hidden = !this.needed;
    if (this.needed) this.setBed.textContent = `Set the bed to ${this.needed.width} by ${this.needed.depth} mm`;
  }

  showOptions() {
    for (const [option, field] of this.fields) {
      if (document.activeElement !== field) field.value = String(this.design.options[option]);
    }
  }

  // The plate of the design's pieces on its bed.
  async update() {
    const run = ++this.plateRun;
    const options = this.design.options;
    // A newer design's plate takes the place of this one's while it waits (null).
    const result = await this.calls.plate(this.args("pieces"), this.files());
    if (run !== this.plateRun || !result) return;
    if (result.status !== 0) {
      this.plateLine.textContent = "";
      this.say(messageOf(result), result);
      return;
    }
    this.say("");
    const bed = { width: Number(options.bedWidth), depth: Number(options.bedDepth) };
    drawPlate(this.plate, result.solids, bed, this.colours());
    const count = result.solids.length;
    this.plateLine.textContent = `${count} ${count === 1 ? "piece" : "pieces"} on a bed of ${bed.width} by ${bed.depth} mm`;
  }

  /** Saves polymesh's file for command, or says why there is none. @param {string} command @param {string} name */
  async download(command, name) {
    this.say("");
    const result = await this.calls.run("polymesh", [...this.args(command), "-o", name], this.files());
    if (result.status === 0) return this.save(name, result.files[name]);
    // The bed the solids need is the meshes' answer; their message is the run's.
    const meshes = await this.calls.meshes(this.args(command), this.files());
    this.say(messageOf(result), meshes);
  }
}
