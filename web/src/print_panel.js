// Printing from the page: the print bed and the labels, kept with the design's options; a
// plate view of the pieces as polymesh lays them out on that bed; and the kit's and the fit
// print's downloads. Each file is polymesh's own for the same command line; a set that does
// not fit says so with polymesh's message, and offers the bed that the engine found it needs.

import { drawPlate } from "./plate_view.js";

/**
 * @typedef {import("./design.js").Design} Design
 * @typedef {{ status: number, stdout: Uint8Array, stderr: Uint8Array, files?: { [name: string]: Uint8Array } }} RunResult
 * @typedef {RunResult & { solids: any[], bedNeeded?: { width: number, depth: number } }} MeshResult
 * @typedef {{
 *   run: (program: string, args: string[], files: object) => Promise<RunResult>,
 *   meshes: (args: string[], files: object) => Promise<MeshResult>,
 * }} PrintCalls
 */

/** The options this panel keeps with the design, with their defaults. */
export const printOptions = { bedWidth: "200", bedDepth: "200", labels: "none", labelDepth: "0.6" };

/**
 * polymesh's arguments for the bed and the labels of options.
 * @param {{ [name: string]: string | boolean }} options @param {{ labels?: boolean }} [how]
 */
export function printArgs(options, { labels = true } = {}) {
  const args = ["--bed", `${String(options.bedWidth).trim()},${String(options.bedDepth).trim()}`];
  if (labels && options.labels !== "none") {
    args.push("--labels", String(options.labels), "--label-depth", String(options.labelDepth).trim());
  }
  return args;
}

/** @param {RunResult} result */
function messageOf(result) {
  const text = new TextDecoder().decode(result.stderr.length ? result.stderr : result.stdout);
  const lines = text.split("\n").filter((l) => l.trim() !== "");
  return lines.length ? lines[lines.length - 1] : `status ${result.status}`;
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
   * @param {{ calls: PrintCalls, files: () => object, segments: () => string[], name: () => string,
   *   colours: () => { css: (byte: number) => string }, save: (name: string, bytes: Uint8Array) => void }} how
   */
  constructor(box, design, { calls, files, segments, name, colours, save }) {
    this.design = design;
    this.calls = calls;
    this.files = files;
    this.segments = segments;
    this.name = name;
    this.colours = colours;
    this.save = save;
    this.viewRun = 0;
    const number = (/** @type {string} */ label, /** @type {string} */ option) => {
      const input = element("input", { type: "number", min: "1", max: "10000", step: "any" });
      input.setAttribute("aria-label", label);
      input.addEventListener("change", () => design.setOption(option, input.value));
      this.fields.set(option, input);
      return element("label", {}, `${label} `, input);
    };
    /** @type {Map<string, HTMLInputElement | HTMLSelectElement>} */
    this.fields = new Map();
    const labels = element("select");
    labels.setAttribute("aria-label", "Labels");
    for (const [value, text] of [
      ["none", "none"],
      ["top", "top"],
      ["bottom", "bottom"],
    ]) {
      labels.add(new Option(text, value));
    }
    labels.addEventListener("change", () => design.setOption("labels", labels.value));
    this.fields.set("labels", labels);
    const labelRow = element("label", {}, "Labels ", labels);
    this.plate = element("canvas", { className: "plate" });
    this.plate.setAttribute("role", "img");
    this.plate.setAttribute("aria-label", "Plate view");
    this.plateLine = element("p", { className: "note" });
    this.message = element("p", { className: "message" });
    this.message.setAttribute("role", "alert");
    this.setBed = element("button", { type: "button", hidden: true });
    this.setBed.addEventListener("click", () => {
      const needed = this.needed;
      if (!needed) return;
      design.setOption("bedWidth", String(needed.width));
      design.setOption("bedDepth", String(needed.depth));
    });
    const button = (/** @type {string} */ text, /** @type {() => Promise<void>} */ action) => {
      const b = element("button", { type: "button", textContent: text });
      b.addEventListener("click", async () => {
        this.say("");
        await action();
      });
      return b;
    };
    box.append(
      element(
        "div",
        { className: "toolbar" },
        number("Bed width (mm)", "bedWidth"),
        number("Bed depth (mm)", "bedDepth"),
        labelRow,
        number("Label depth (mm)", "labelDepth"),
      ),
      element("div", { className: "plate-box" }, this.plate, this.plateLine),
      element(
        "div",
        { className: "toolbar" },
        button("Download kit 3MF", () => this.threeMf("kit", `${this.name()}-kit.3mf`)),
        button("Download kit STL", () => this.stl("kit", `${this.name()}-kit.stl`)),
        button("Download fit print 3MF", () => this.threeMf("fit", `${this.name()}-fit.3mf`)),
        button("Download fit print STL", () => this.stl("fit", `${this.name()}-fit.stl`)),
      ),
      this.message,
      this.setBed,
    );
    design.listen(() => this.update());
  }

  /** polymesh's command line for command on the design. @param {string} command */
  args(command) {
    // The fit print engraves its gaps, and takes no labels of the pieces.
    return [
      command,
      "design.txt",
      ...this.segments(),
      ...printArgs(this.design.options, { labels: command !== "fit" }),
    ];
  }

  /** Shows a fault, with the bed it needs where that is what it is. @param {string} text @param {MeshResult} [result] */
  say(text, result) {
    this.message.textContent = text;
    this.needed = result?.bedNeeded ?? null;
    this.setBed.hidden = !this.needed;
    if (this.needed) this.setBed.textContent = `Set the bed to ${this.needed.width} by ${this.needed.depth} mm`;
  }

  // The fields as the design's options have them, and the plate of its pieces.
  async update() {
    const options = this.design.options;
    for (const [option, field] of this.fields) {
      if (document.activeElement !== field) field.value = String(options[option] ?? printOptions[option]);
    }
    const run = ++this.viewRun;
    const result = await this.calls.meshes(this.args("pieces").concat(), this.files());
    if (run !== this.viewRun || !result) return;
    const bed = { width: Number(options.bedWidth), depth: Number(options.bedDepth) };
    if (result.status !== 0) {
      this.plateLine.textContent = messageOf(result);
      this.say(messageOf(result), result);
      return;
    }
    this.say("");
    drawPlate(this.plate, result.solids, bed, this.colours());
    const count = result.solids.length;
    this.plateLine.textContent = `${count} ${count === 1 ? "piece" : "pieces"} on a bed of ${bed.width} by ${bed.depth} mm`;
  }

  /**
   * The 3MF file that polymesh writes in the engine, as for STL.
   * @param {string} command @param {string} name
   */
  async threeMf(command, name) {
    return this.stl(command, name);
  }

  /** @param {string} command @param {string} name */
  async stl(command, name) {
    const result = await this.calls.run("polymesh", [...this.args(command), "-o", name], this.files());
    if (result.status !== 0) {
      // The bed it needs is the meshes' answer; the run's message is the same.
      const meshes = await this.calls.meshes(this.args(command), this.files());
      return this.say(messageOf(result), meshes);
    }
    this.save(name, result.files[name]);
  }
}
