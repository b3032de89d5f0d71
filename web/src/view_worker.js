// The 3D view's worker: it draws the design's solids with three.js on the page's canvas, handed
// over to it, so that the drawing (which a software renderer makes slow) does not hold up the
// page. The solids are made in a worker of their own, which a newer design can stop.

import { Colours } from "./colors.js";
import { unpackSolids } from "./packed_solids.js";
import { Scene3D, drawsInSoftware } from "./scene3d.js";
import { explodedSolids } from "./layers.js";

/** @type {Scene3D} */
let scene;
/** Whether the view draws on the CPU (then the page asks for fewer triangles). */
let software = false;

/**
 * Draws the pieces' solids (and the tray's), the layers of a polycube set pulled apart by the
 * share explode of their height; answers once they are on the screen, with the top of the
 * pieces as shown (in mm).
 * @param {{ pieces: import("./packed_solids.js").PackedSolids, tray: import("./packed_solids.js").PackedSolids,
 *   hues: Float64Array | null, trayBeside: boolean, explode?: number }} job
 */
async function show({ pieces, tray, hues, trayBeside, explode = 0 }) {
  const start = performance.now();
  const colours = new Colours(hues);
  const solids = explode ? explodedSolids(unpackSolids(pieces), explode) : unpackSolids(pieces);
  const framing = scene.show(solids, unpackSolids(tray), { colours, trayBeside });
  const built = performance.now();
  // The answer waits for the drawing, so that a view the page says is shown is on the screen.
  await scene.render();
  let top = -Infinity;
  for (const { positions } of solids) for (let i = 2; i < positions.length; i += 3) top = Math.max(top, positions[i]);
  // Where the time went, in ms, for the benchmark.
  return { framing, top, times: { scene: built - start, draw: performance.now() - built } };
}

const calls = {
  show,
  software: () => software,
  clear: () => {
    scene.clear();
    return scene.render();
  },
  look: (/** @type {import("./scene3d.js").CameraState} */ camera) => scene.look(camera),
  resize: (/** @type {number} */ width, /** @type {number} */ height) => scene.resize(width, height),
};

self.addEventListener("message", async (/** @type {MessageEvent} */ { data }) => {
  try {
    if (data.type === "start") {
      software = drawsInSoftware();
      scene = new Scene3D(data.canvas, data.pixelRatio, software);
      self.postMessage({ type: "ready" });
      return;
    }
    const result = await calls[data.call](...data.args);
    if (data.id) self.postMessage({ id: data.id, result });
  } catch (error) {
    if (data.id) self.postMessage({ id: data.id, error: String(error?.stack ?? error) });
    else console.error(error);
  }
});
