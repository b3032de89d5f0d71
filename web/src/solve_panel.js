// Counting solutions: polysolve in the engine's workers, with its progress, a Cancel button,
// and the first solutions as small grids that become the drawing when clicked.

import { toBytes, withBlock } from "./design_text.js";
import * as engine from "./engine_calls.js";
import { messageOf } from "./settings_form.js";

const shown = 8;

// The drawing blocks printed after polysolve's two lines, each from start2d to end2d.
export function printedBlocks(stdout) {
  const blocks = [];
  const pattern = /^start2d[^\n]*\n(?:[^\n]*\n)*?end2d$/gm;
  for (const m of stdout.matchAll(pattern)) blocks.push(m[0]);
  return blocks;
}

export class SolvePanel {
  /**
   * @param {{ design: import("./design.js").Design, readings: import("./readings.js").Readings,
   *           status: HTMLElement, progress: HTMLProgressElement, list: HTMLElement,
   *           count: HTMLButtonElement, cancel: HTMLButtonElement, oneSided: HTMLInputElement,
   *           useRegion: HTMLInputElement, regionBox: HTMLElement }} parts
   */
  constructor({ design, readings, status, progress, list, count, cancel, oneSided, useRegion, regionBox }) {
    this.design = design;
    this.readings = readings;
    this.status = status;
    this.progress = progress;
    this.list = list;
    this.cancelButton = cancel;
    this.controls = { oneSided, useRegion, regionBox };
    /** @type {AbortController | null} */
    this.controller = null;
    count.addEventListener("click", () => this.count());
    cancel.addEventListener("click", () => this.cancel());
    oneSided.addEventListener("change", () => design.setOption("oneSided", oneSided.checked));
    useRegion.addEventListener("change", () => design.setOption("useRegion", useRegion.checked));
    design.listen(() => this.showOptions());
    this.showOptions();
  }

  showOptions() {
    const o = this.design.options;
    this.controls.oneSided.checked = Boolean(o.oneSided);
    this.controls.useRegion.checked = Boolean(o.useRegion);
    this.controls.regionBox.hidden = !o.useRegion;
  }

  /** The input files of a count or a download. */
  files() {
    /** @type {{ [name: string]: Uint8Array }} */
    const files = { "design.txt": toBytes(this.design.text) };
    if (this.design.options.useRegion) files["region.txt"] = toBytes(this.design.region);
    return files;
  }

  args() {
    const args = ["design.txt"];
    if (this.design.options.useRegion) args.push("region.txt");
    if (this.design.options.oneSided) args.push("--one-sided");
    args.push("--print", String(shown));
    return args;
  }

  async count() {
    this.cancel();
    const controller = new AbortController();
    this.controller = controller;
    this.cancelButton.disabled = false;
    this.list.replaceChildren();
    this.progress.value = 0;
    this.status.textContent = "Counting…";
    let latest = null;
    const onProgress = (p) => {
      if (controller.signal.aborted) return;
      latest = { solutions: p.solutions, done: p.done };
      this.progress.value = latest.done;
      this.status.textContent = progressText(latest);
    };
    const workers = Math.max(1, Math.min(navigator.hardwareConcurrency || 2, 8));
    let result;
    performance.mark("designer:count", { detail: { workers } });
    try {
      result = await engine.solve(this.args(), this.files(), {
        workers,
        onProgress,
        signal: controller.signal,
      });
    } catch (e) {
      if (!controller.signal.aborted) this.status.textContent = `The count failed: ${e.message ?? e}`;
    }
    if (this.controller !== controller) return;
    this.controller = null;
    this.cancelButton.disabled = true;
    if (controller.signal.aborted) {
      this.status.textContent = latest
        ? `${progressText(latest)}\ncancelled: not a complete count`
        : "Cancelled before any solution was counted";
      return;
    }
    if (!result) return;
    if (result.status !== 0) {
      this.status.textContent = messageOf(result);
      return;
    }
    const stdout = new TextDecoder().decode(result.stdout);
    this.progress.value = 1;
    this.status.textContent = stdout.split("\n").slice(0, 2).join("\n");
    performance.mark("designer:counted");
    await this.showSolutions(printedBlocks(stdout));
  }

  cancel() {
    if (!this.controller) return;
    this.controller.abort();
  }

  /** @param {string[]} blocks */
  async showSolutions(blocks) {
    const lane = engine.readLane();
    for (const [i, block] of blocks.entries()) {
      const reading = await engine.readDrawing(block + "\n", lane);
      if (!reading || !("grid" in reading)) continue;
      const button = document.createElement("button");
      button.type = "button";
      button.setAttribute("aria-label", `Solution ${i + 1}: make it the drawing`);
      button.append(thumbnail(reading, this.readings.of("text").colours));
      button.addEventListener("click", () => {
        const read = this.readings.of("text");
        const reading = read.reading && "grid" in read.reading ? read.reading : null;
        this.design.setText(withBlock(read.text, reading, block), { source: "solution" });
      });
      this.list.append(button);
    }
  }
}

function progressText({ solutions, done }) {
  return `${solutions} solution${solutions === 1 ? "" : "s"} so far\n${(100 * done).toFixed(0)} % searched`;
}

function thumbnail(reading, colours) {
  const { grid, definitions } = reading;
  const size = Math.max(3, Math.min(10, Math.floor(120 / Math.max(grid.width, grid.height))));
  const canvas = document.createElement("canvas");
  canvas.width = grid.width * size;
  canvas.height = grid.height * size;
  const g = canvas.getContext("2d");
  for (let r = 0; r < grid.height; r++) {
    for (let c = 0; c < grid.width; c++) {
      const byte = grid.at(r, c);
      g.fillStyle = (definitions.get(byte) ?? 0) === 0 ? "#fff" : colours.css(byte);
      g.fillRect(c * size, r * size, size, size);
    }
  }
  return canvas;
}
