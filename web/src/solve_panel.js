// Counting solutions: polysolve in the engine's workers, with its progress, a Cancel button,
// and the first solutions as small grids that become the drawing when clicked.

import { withBlock } from "./design_text.js";
import * as engine from "./engine_calls.js";
import { messageOf } from "./settings_form.js";

const shown = 8;
const $ = (id) => document.getElementById(id);

// The drawing blocks printed after polysolve's two lines, each from start2d to end2d.
export function printedBlocks(stdout) {
  const blocks = [];
  const pattern = /^start2d[^\n]*\n(?:[^\n]*\n)*?end2d$/gm;
  for (const m of stdout.matchAll(pattern)) blocks.push(m[0]);
  return blocks;
}

export class SolvePanel {
  constructor(page, status, progress, list) {
    this.page = page;
    this.status = status;
    this.progress = progress;
    this.list = list;
    this.controller = null;
    $("count").addEventListener("click", () => this.count());
    $("cancel").addEventListener("click", () => this.cancel());
  }

  args() {
    const args = ["design.txt"];
    if ($("use-region").checked) args.push("region.txt");
    if ($("one-sided").checked) args.push("--one-sided");
    args.push("--print", String(shown));
    return args;
  }

  async count() {
    this.cancel();
    const controller = new AbortController();
    this.controller = controller;
    $("cancel").disabled = false;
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
      result = await engine.solve(this.args(), this.page.files(), {
        workers,
        onProgress,
        signal: controller.signal,
      });
    } catch (e) {
      if (!controller.signal.aborted) this.status.textContent = `The count failed: ${e.message ?? e}`;
    }
    if (this.controller !== controller) return;
    this.controller = null;
    $("cancel").disabled = true;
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

  async showSolutions(blocks) {
    for (const [i, block] of blocks.entries()) {
      const reading = await engine.readDrawing(block + "\n");
      if (!reading?.grid) continue;
      const button = document.createElement("button");
      button.type = "button";
      button.setAttribute("aria-label", `Solution ${i + 1}: make it the drawing`);
      button.append(thumbnail(reading, this.page.design.colours()));
      button.addEventListener("click", async () => {
        const page = this.page;
        await page.design.setText(withBlock(page.design.text, page.design.reading, block), "solution", true);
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
