// Counting solutions: polysolve in the engine's workers, with its progress, a Cancel button,
// and the first solutions as small grids with the pieces' letters that become the drawing
// when clicked; "More solutions" shows the next ones, a page at a time, without counting
// again.

import { toBytes, withBlock } from "./design_text.js";
import { layeredThumbnail, withLayersOf } from "./layers.js";
import * as engine from "./engine_calls.js";
import { messageOf } from "./settings_form.js";
import { thumbnail } from "./thumbnail.js";

// Solutions shown after a count, and added by each "More solutions".
const shown = 8;

/**
 * The design's puzzle as polysolve and polychallenge take it: the arguments before their own
 * options (the file, the region where one is used, --one-sided), and the input files.
 * @param {import("./design.js").Design} design
 */
export function puzzleInput(design) {
  /** @type {{ [name: string]: Uint8Array }} */
  const files = { "design.txt": toBytes(design.text) };
  const args = ["design.txt"];
  if (design.options.useRegion) {
    files["region.txt"] = toBytes(design.region);
    args.push("region.txt");
  }
  if (design.options.oneSided) args.push("--one-sided");
  return { args, files };
}

export class SolvePanel {
  /**
   * @param {{ design: import("./design.js").Design, readings: import("./readings.js").Readings,
   *           status: HTMLElement, progress: HTMLProgressElement, list: HTMLElement, more: HTMLButtonElement,
   *           count: HTMLButtonElement, cancel: HTMLButtonElement, oneSided: HTMLInputElement,
   *           useRegion: HTMLInputElement, regionBox: HTMLElement }} parts
   */
  constructor({ design, readings, status, progress, list, more, count, cancel, oneSided, useRegion, regionBox }) {
    this.design = design;
    this.readings = readings;
    this.status = status;
    this.progress = progress;
    this.list = list;
    this.cancelButton = cancel;
    this.more = more;
    /** @type {{ next: (count: number) => Promise<string[]>, close: () => void } | null} */
    this.pager = null;
    more.addEventListener("click", () => this.showMore());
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

  async count() {
    this.cancel();
    const controller = new AbortController();
    this.controller = controller;
    this.cancelButton.disabled = false;
    this.list.replaceChildren();
    this.closePager();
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
    const { args, files } = puzzleInput(this.design);
    let result;
    performance.mark("designer:count", { detail: { workers } });
    try {
      result = await engine.solve([...args, "--print", String(shown)], files, {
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
    const blocks = engine.printedSolutions(stdout);
    await this.showSolutions(blocks);
    const total = Number(/^(\d+) solutions?\n/.exec(stdout)?.[1] ?? 0);
    if (blocks.length === shown && total > shown) {
      this.pager = engine.solutionPager(args, files, { solutions: total, from: shown, workers: Math.min(workers, 4) });
      this.total = total;
      this.more.hidden = false;
    }
  }

  closePager() {
    this.pager?.close();
    this.pager = null;
    this.more.hidden = true;
  }

  // The next page of solutions after those shown.
  async showMore() {
    const pager = this.pager;
    if (!pager) return;
    this.more.disabled = true;
    performance.mark("designer:more");
    const blocks = await pager.next(shown);
    this.more.disabled = false;
    if (pager !== this.pager) return;
    await this.showSolutions(blocks);
    performance.mark("designer:more-shown");
    if (blocks.length < shown || this.list.children.length >= this.total) this.closePager();
  }

  cancel() {
    if (!this.controller) return;
    this.controller.abort();
  }

  /** Each solution printed (a block, or a drawing of cubes) as a button that makes it the drawing. @param {string[]} solutions */
  async showSolutions(solutions) {
    const lane = engine.readLane();
    const first = this.list.children.length;
    const colours = this.readings.of("text").colours;
    for (const [i, solution] of solutions.entries()) {
      const reading = await engine.readDrawing(solution, lane);
      if (!reading || !("grid" in reading)) continue;
      const button = document.createElement("button");
      button.type = "button";
      button.setAttribute("aria-label", `Solution ${first + i + 1}`);
      button.title = "Make it the drawing";
      if (reading.layers) {
        // A solution of cubes, layer by layer from the bottom.
        const read = (/** @type {number} */ k) => engine.readDrawing(solution, lane, k);
        button.append(await layeredThumbnail(reading, read, colours));
        button.addEventListener("click", () => this.takeLayers(solution));
      } else {
        button.append(thumbnail(reading, colours, { letters: true }));
        button.addEventListener("click", () => {
          const read = this.readings.of("text");
          const reading = read.reading && "grid" in read.reading ? read.reading : null;
          this.design.setText(withBlock(read.text, reading, solution.replace(/\n$/, "")), { source: "solution" });
        });
      }
      this.list.append(button);
    }
  }

  /** Makes the layers of a solution of cubes the drawing's. @param {string} solution */
  async takeLayers(solution) {
    const text = this.design.text;
    const lane = engine.readLane();
    const taken = await withLayersOf(text, solution, (t, k) => engine.readDrawing(t, lane, k));
    if (taken === null) {
      this.status.textContent =
        "This solution has another number of layers than the drawing: it cannot become the drawing";
    } else if (this.design.text === text) this.design.setText(taken, { source: "solution" });
  }
}

function progressText({ solutions, done }) {
  return `${solutions} solution${solutions === 1 ? "" : "s"} so far\n${(100 * done).toFixed(0)} % searched`;
}
