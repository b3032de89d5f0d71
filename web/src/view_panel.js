// The 3D view of the design: its pieces (and tray) made in the view's worker lane as the design
// changes, the newest design winning, shown at fewer segments where the mesh would pass the
// triangle budget, with a line saying so; "Making the mesh…" while one is made.

import { viewLane } from "./engine_calls.js";
import { messageOf } from "./settings_form.js";
import { toBytes } from "./design_text.js";
import { View3D } from "./view3d.js";

/** Triangles the view shows at most: above this the view takes fewer segments. */
export const triangleBudget = 5_000_000;

export class ViewPanel {
  /**
   * @param {{ design: import("./design.js").Design, readings: import("./readings.js").Readings,
   *           canvas: HTMLCanvasElement, message: HTMLElement, state: HTMLElement,
   *           assembled: HTMLInputElement, tray: HTMLInputElement, segments: HTMLInputElement }} parts
   */
  constructor({ design, readings, canvas, message, state, assembled, tray, segments }) {
    this.design = design;
    this.readings = readings;
    this.view = new View3D(canvas);
    this.message = message;
    this.state = state;
    this.controls = { assembled, tray, segments };
    this.runs = 0;
    assembled.addEventListener("change", () => design.setOption("assembled", assembled.checked));
    tray.addEventListener("change", () => design.setOption("tray", tray.checked));
    segments.addEventListener("change", () => design.setOption("segments", segments.value.trim()));
    design.listen(({ parts }) => {
      this.showOptions();
      if (parts.has("text") || parts.has("options")) this.update();
    });
    readings.listen((part) => part === "text" && this.view.recolour(readings.of("text").colours));
    this.showOptions();
  }

  showOptions() {
    const o = this.design.options;
    this.controls.assembled.checked = Boolean(o.assembled);
    this.controls.tray.checked = Boolean(o.tray);
    if (document.activeElement !== this.controls.segments) this.controls.segments.value = String(o.segments);
  }

  // Makes the solids of the current design and shows them, or the fault.
  async update() {
    const run = ++this.runs;
    const o = this.design.options;
    const files = { "design.txt": toBytes(this.design.text) };
    const chosen = /^\d+$/.test(String(o.segments)) ? Number(o.segments) : null;
    const segmentArgs = chosen === null && o.segments !== "" ? ["--segments", String(o.segments)] : [];
    const budget = { segments: chosen, budget: triangleBudget };
    this.state.textContent = "Making the mesh…";
    const place = o.assembled ? ["--assembled"] : [];
    const made = await viewLane.request("viewMeshes", [
      ["pieces", "design.txt", ...segmentArgs, ...place],
      files,
      budget,
    ]);
    if (!made || run !== this.runs) return;
    let tray = { status: 0, solids: [], segments: made.segments, triangles: 0 };
    if (o.tray && made.status === 0) {
      const trayBudget = { segments: made.segments ?? chosen, budget: triangleBudget - made.triangles };
      tray = await viewLane.request("viewMeshes", [
        ["tray", "design.txt", ...segmentArgs, "--assembled"],
        files,
        trayBudget,
      ]);
      if (!tray || run !== this.runs) return;
    }
    this.show(made, tray, chosen);
    document.body.dataset.viewRuns = String(run);
  }

  /** @param {any} pieces @param {any} tray @param {number | null} chosen */
  show(pieces, tray, chosen) {
    const fault = [pieces, tray].find((r) => r.status !== 0);
    const reading = this.readings.of("text").reading;
    // A drawing at fault keeps the last good view, greyed; the drawing's message says why.
    const drawingFault = Boolean(fault && reading && "problem" in reading);
    this.view.canvas.classList.toggle("stale", drawingFault);
    this.message.hidden = !fault || drawingFault;
    if (drawingFault) {
      this.state.textContent = "The view shows the last good drawing.";
    } else if (fault) {
      this.message.textContent = messageOf(fault);
      this.view.clear();
      this.view.render();
      this.state.textContent = "";
    } else {
      this.view.show(pieces.solids, tray.solids, {
        colours: this.readings.of("text").colours,
        trayBeside: !this.design.options.assembled,
      });
      const shown = Math.min(pieces.segments ?? Infinity, tray.segments ?? Infinity);
      this.state.textContent =
        chosen !== null && shown < chosen
          ? `Shown at ${shown} segments: at ${chosen} the mesh would have more than ${triangleBudget / 1e6} million triangles. Downloads use ${chosen}.`
          : "";
    }
    // The benchmark times edits and page loads to these marks.
    performance.mark("designer:view");
    requestAnimationFrame(() => performance.mark("designer:frame"));
  }
}
