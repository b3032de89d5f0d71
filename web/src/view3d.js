// The 3D view on the page: its canvas is handed to the view's worker, which draws the solids;
// here are only the orbit controls (orbit, zoom and pan move a camera whose place the worker
// draws from) and the requests, in which the newest design wins.

import * as THREE from "three";
import { OrbitControls } from "three/examples/jsm/controls/OrbitControls.js";
import { CallWorker, Lane } from "./engine_calls.js";

export { solidByte } from "./scene3d.js";

/** @typedef {import("./packed_solids.js").PackedSolids} PackedSolids */

export class View3D {
  /** @param {HTMLCanvasElement} canvas */
  constructor(canvas) {
    this.canvas = canvas;
    this.camera = new THREE.PerspectiveCamera(35, 1, 0.1, 10000);
    this.camera.up.set(0, 0, 1);
    this.camera.position.set(0, -100, 100);
    this.controls = new OrbitControls(this.camera, canvas);
    this.controls.addEventListener("change", () => this.look());
    const offscreen = canvas.transferControlToOffscreen();
    this.worker = new CallWorker(
      new URL("./view_worker.js", import.meta.url),
      { canvas: offscreen, pixelRatio: window.devicePixelRatio || 1 },
      [offscreen],
    );
    this.lane = new Lane(this.worker);
    /** Whether the worker draws on the CPU. @type {Promise<boolean>} */
    this.software = this.worker.call("software", []);
    new ResizeObserver(() => this.resize()).observe(canvas);
    this.resize();
  }

  resize() {
    const w = this.canvas.clientWidth || 600;
    const h = this.canvas.clientHeight || 400;
    this.camera.aspect = w / h;
    this.camera.updateProjectionMatrix();
    this.worker.post("resize", [w, h]);
    this.look();
  }

  look() {
    const c = this.camera;
    this.worker.post("look", [
      {
        position: c.position.toArray(),
        quaternion: c.quaternion.toArray(),
        aspect: c.aspect,
        near: c.near,
        far: c.far,
      },
    ]);
  }

  /**
   * Shows a design's solids, handed over to the worker; resolves to its answer (the framing and
   * the times), or null where a newer design took this one's place.
   * @param {{ pieces: PackedSolids, tray: PackedSolids, hues: Float64Array | null, trayBeside: boolean,
   *   explode?: number }} job
   */
  async show(job) {
    const buffers = [job.pieces, job.tray].flatMap((s) => [s.positions.buffer, s.triangles.buffer]);
    const made = await this.lane.request("show", [job], buffers);
    if (made?.framing) {
      const { target, position, near, far } = made.framing;
      this.controls.target.fromArray(target);
      this.camera.position.fromArray(position);
      this.camera.near = near;
      this.camera.far = far;
      this.camera.updateProjectionMatrix();
      this.controls.update();
      this.look();
    }
    return made;
  }

  /** Shows nothing. */
  clear() {
    this.worker.post("clear", []);
  }
}
