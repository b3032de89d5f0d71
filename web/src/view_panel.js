// The 3D view of the design: its pieces (and tray), with the bed and labels of the print panel,
// made in a worker as each reading of its text comes and drawn in the view's worker, the newest
// winning (a newer design ends the making of an older one's solids), shown at fewer segments
// where the mesh would pass the triangle budget, with a line saying so; "Making the mesh…"
// while one is made.

import { messageOf } from "./settings_form.js";
import { toBytes } from "./design_text.js";
import { View3D } from "./view3d.js";
import { viewMeshLane } from "./engine_calls.js";
import { printArgs } from "./print_panel.js";
import { explodedShare, meshCommand } from "./layers.js";

/**
 * Triangles the view shows at most: above this the view takes fewer segments. A renderer on
 * the CPU (a headless browser, a machine without a graphics driver) draws about a million
 * triangles a second on a busy machine, so it takes fewer, for a view within about 300 ms.
 */
export const triangleBudgets = { hardware: 5_000_000, software: 300_000 };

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
    this.meshes = viewMeshLane();
    this.message = message;
    this.state = state;
    this.controls = { assembled, tray, segments };
    this.runs = 0;
    assembled.addEventListener("change", () => design.setOption("assembled", assembled.checked));
    tray.addEventListener("change", () => design.setOption("tray", tray.checked));
    segments.addEventListener("change", () => design.setOption("segments", segments.value.trim()));
    // The view follows the text's reading, so that its colours are those of the same text.
    design.listen(({ parts }) => {
      this.showOptions();
      if (parts.has("options")) this.update();
    });
    readings.listen((part) => part === "text" && this.update());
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
    const chosen = /^\d+$/.test(String(o.segments)) ? Number(o.segments) : null;
    // A segments value that is not a plain number goes to polymesh as it is, to say what is wrong.
    const given = chosen === null && o.segments !== "" ? ["--segments", String(o.segments)] : [];
    this.state.textContent = "Making the mesh…";
    const read = this.readings.of("text");
    const polycube = read.layers > 0;
    const pieceCommand = meshCommand("pieces", polycube);
    const trayCommand = meshCommand("tray", polycube);
    const budget = (await this.view.software) ? triangleBudgets.software : triangleBudgets.hardware;
    const made = await this.meshes.request("viewMeshes", [
      {
        pieces: [
          pieceCommand,
          "design.txt",
          ...given,
          ...(o.assembled ? ["--assembled"] : []),
          ...printArgs(o, pieceCommand),
        ],
        tray: o.tray ? [trayCommand, "design.txt", ...given, "--assembled", ...printArgs(o, trayCommand)] : null,
        files: { "design.txt": toBytes(read.text) },
        segments: chosen,
        budget,
      },
    ]);
    if (!made || run !== this.runs) return;
    const { pieces, tray } = made;
    // A fault leaves the last solids drawn: showMade clears them, or keeps them greyed.
    const fault = [pieces, tray].some((r) => r.status !== 0);
    const shown = fault
      ? { times: {}, top: -Infinity }
      : await this.view.show({
          pieces: pieces.solids,
          tray: tray.solids,
          hues: read.hues,
          trayBeside: !o.assembled,
          // The layers of an assembled polycube set pulled apart.
          explode: polycube && o.assembled && o.exploded ? explodedShare : 0,
        });
    if (!shown || run !== this.runs) return;
    this.showMade({ pieces, tray, budget }, chosen);
    document.body.dataset.viewHeight = String(shown.top);
    // The benchmark times edits and page loads to these marks.
    performance.mark("designer:view", {
      detail: { mesh: made.mesh, ...shown.times, triangles: pieces.triangles + tray.triangles },
    });
    requestAnimationFrame(() => performance.mark("designer:frame"));
    document.body.dataset.viewRuns = String(run);
  }

  /** @param {{ pieces: any, tray: any, budget: number }} made @param {number | null} chosen */
  showMade({ pieces, tray, budget }, chosen) {
    const fault = [pieces, tray].find((r) => r.status !== 0);
    const reading = this.readings.of("text").reading;
    // A drawing at fault keeps the last good view, greyed; the drawing's message says why.
    const drawingFault = Boolean(fault && reading && "problem" in reading);
    this.view.canvas.classList.toggle("stale", drawingFault);
    this.message.hidden = !fault || drawingFault;
    this.message.textContent = fault && !drawingFault ? messageOf(fault) : "";
    if (fault && !drawingFault) this.view.clear();
    const shown = Math.min(pieces.segments ?? Infinity, tray.segments ?? Infinity);
    if (drawingFault) this.state.textContent = "The view shows the last good drawing.";
    else {
      this.state.textContent =
        !fault && chosen !== null && shown < chosen
          ? `Shown at ${shown} segments: at ${chosen} the mesh would have more than ${budget.toLocaleString("en")} triangles. Downloads use ${chosen}.`
          : "";
    }
  }
}
