// The 3D view's worker: it makes the design's solids with its own engine instance and draws
// them with three.js on the page's canvas, handed over to it, so that neither the meshes nor
// the drawing (which a software renderer makes slow) hold up the page.

import { Engine } from "./engine.js";
import { Colours } from "./colors.js";
import { Scene3D } from "./scene3d.js";
import { explodedSolids } from "./layers.js";

/** @type {Engine} */
let engine;
/** @type {Scene3D} */
let scene;

/** The solids of polymesh's arguments, at fewer segments where they would pass budget triangles. */
function viewMeshes(
  /** @type {string[]} */ args,
  /** @type {object} */ files,
  /** @type {number | null} */ segments,
  /** @type {number} */ budget,
) {
  const at = (/** @type {number | null} */ n) =>
    engine.meshes(n === null ? args : [...args, "--segments", String(n)], files);
  const count = (/** @type {{ solids: { triangles: Uint32Array }[] }} */ r) =>
    r.solids.reduce((n, s) => n + s.triangles.length / 3, 0);
  // Edges take triangles in proportion to the segments and rounded corners to their square:
  // a small mesh, scaled by the square, bounds the large one's count from above.
  const probe = 8;
  let shown = segments;
  if (segments !== null && segments > probe) {
    const small = at(probe);
    if (small.status !== 0) return { ...small, segments: probe, triangles: 0 };
    const estimate = count(small) * (segments / probe) ** 2;
    if (estimate > budget) shown = Math.max(3, Math.floor(segments * Math.sqrt(budget / estimate)));
  }
  for (;;) {
    const result = at(shown);
    const triangles = count(result);
    if (result.status !== 0 || triangles <= budget || shown === null || shown <= 3) {
      return { ...result, segments: shown, triangles };
    }
    shown = Math.max(3, Math.min(shown - 1, Math.floor(shown * Math.sqrt(budget / triangles))));
  }
}

/**
 * Makes the pieces (and the tray) and draws them; answers with what the page says of them.
 * @param {{ pieces: string[], tray: string[] | null, files: object, segments: number | null, budget: number,
 *   hues: Float64Array | null, trayBeside: boolean, explode?: number }} job
 */
async function show({ pieces, tray, files, segments, budget, hues, trayBeside, explode = 0 }) {
  const made = viewMeshes(pieces, files, segments, budget);
  let trayMade = {
    status: 0,
    stdout: new Uint8Array(0),
    stderr: new Uint8Array(0),
    solids: [],
    segments: made.segments,
    triangles: 0,
  };
  if (tray && made.status === 0) {
    trayMade = viewMeshes(tray, files, made.segments ?? segments, Math.max(budget - made.triangles, 1));
  }
  // A fault leaves the last solids drawn: the page clears them, or keeps them greyed.
  const fault = [made, trayMade].some((r) => r.status !== 0);
  const solids = explode ? explodedSolids(made.solids, explode) : made.solids;
  const framing = fault
    ? null
    : scene.show(solids, trayMade.solids, {
        colours: new Colours(hues),
        trayBeside,
      });
  const about = (/** @type {any} */ r) => ({
    status: r.status,
    stdout: r.stdout,
    stderr: r.stderr,
    segments: r.segments,
    triangles: r.triangles,
  });
  // The answer waits for the drawing, so that a view the page says is shown is on the screen.
  await scene.render();
  // The top of the pieces as shown, in mm.
  let top = -Infinity;
  for (const { positions } of solids) for (let i = 2; i < positions.length; i += 3) top = Math.max(top, positions[i]);
  return { pieces: about(made), tray: about(trayMade), framing, top };
}

const calls = {
  show,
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
      engine = await Engine.create(data.module);
      scene = new Scene3D(data.canvas, data.pixelRatio);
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
