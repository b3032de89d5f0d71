// The 3D scene of the view, drawn in the view's worker on the page's canvas handed over to it
// (an OffscreenCanvas): solids as the engine makes them (flat typed arrays), each in the colour
// of its drawing character, seen from a camera that the page's orbit controls move.

import * as THREE from "three";

// The byte a solid stands for: its name is its drawing character, or the character's value
// where the character cannot be shown.
export function solidByte(/** @type {string} */ name) {
  if (name.length === 1) return name.charCodeAt(0);
  const n = Number.parseInt(name, 10);
  return Number.isNaN(n) ? 0 : n & 0xff;
}

/** @typedef {{ position: number[], quaternion: number[], aspect: number, near: number, far: number }} CameraState */

/**
 * Whether WebGL draws on the CPU here (SwiftShader, llvmpipe, as in a headless browser or a
 * machine without a graphics driver): then every triangle and every sample of a pixel costs
 * time on the CPU, and the view takes fewer of both.
 */
export function drawsInSoftware() {
  const gl = new OffscreenCanvas(1, 1).getContext("webgl2");
  if (!gl) return true;
  const info = gl.getExtension("WEBGL_debug_renderer_info");
  const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
  gl.getExtension("WEBGL_lose_context")?.loseContext();
  return /swiftshader|llvmpipe|softpipe|software/i.test(name);
}

export class Scene3D {
  /** @param {OffscreenCanvas} canvas @param {number} pixelRatio @param {boolean} software */
  constructor(canvas, pixelRatio, software) {
    // Four samples a pixel make a software renderer's frame twice as slow.
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: !software });
    this.renderer.setPixelRatio(pixelRatio);
    this.scene = new THREE.Scene();
    this.scene.background = new THREE.Color(0xf4f4f4);
    this.camera = new THREE.PerspectiveCamera(35, 1, 0.1, 10000);
    this.camera.up.set(0, 0, 1);
    this.scene.add(new THREE.HemisphereLight(0xffffff, 0x667788, 1.6));
    const sun = new THREE.DirectionalLight(0xffffff, 1.6);
    sun.position.set(1, -1.5, 2.5);
    this.scene.add(sun);
    this.group = new THREE.Group();
    this.scene.add(this.group);
    /** @type {string | null} */
    this.framed = null;
    /** @type {Promise<void> | null} */
    this.drawn = null;
  }

  /** @param {number} width @param {number} height */
  resize(width, height) {
    this.renderer.setSize(width, height, false);
    this.render();
  }

  /** @param {CameraState} state */
  look(state) {
    this.camera.position.fromArray(state.position);
    this.camera.quaternion.fromArray(state.quaternion);
    this.camera.aspect = state.aspect;
    this.camera.near = state.near;
    this.camera.far = state.far;
    this.camera.updateProjectionMatrix();
    this.render();
  }

  // Draws at the next frame, once however many changes came before it: a frame can take long
  // on a software renderer, and the changes waiting behind it should not each wait for one.
  // Resolves once drawn.
  render() {
    this.drawn ??= new Promise((resolve) => {
      const frame = self.requestAnimationFrame ?? ((/** @type {() => void} */ f) => setTimeout(f, 16));
      frame(() => {
        this.drawn = null;
        this.renderer.render(this.scene, this.camera);
        resolve(undefined);
      });
    });
    return this.drawn;
  }

  clear() {
    for (const mesh of this.group.children) {
      mesh.geometry.dispose();
      mesh.material.dispose();
    }
    this.group.clear();
  }

  // solids: [{ name, positions: Float32Array, triangles: Uint32Array }]; extra: solids drawn
  // in one grey (the tray), beside the others with trayBeside.
  /**
   * @param {any[]} solids @param {any[]} extra
   * @param {{ colours: import("./colors.js").Colours, trayBeside?: boolean }} how
   */
  show(solids, extra, { colours, trayBeside = false }) {
    this.clear();
    const grey = [0.72, 0.72, 0.7];
    const add = (solid, colour) => {
      const geometry = new THREE.BufferGeometry();
      geometry.setAttribute("position", new THREE.BufferAttribute(solid.positions, 3));
      geometry.setIndex(new THREE.BufferAttribute(solid.triangles, 1));
      // Flat shading takes each face's normal in the shader: no vertex normals to compute.
      // Lambert's diffuse light is the cheapest lit material, and plastic pieces are matte.
      const material = new THREE.MeshLambertMaterial({
        color: new THREE.Color(...colour),
        flatShading: true,
      });
      const mesh = new THREE.Mesh(geometry, material);
      mesh.userData.byte = colour === grey ? null : solidByte(solid.name);
      this.group.add(mesh);
    };
    for (const solid of solids) add(solid, colours.rgb(solidByte(solid.name)));
    const first = this.group.children.length;
    for (const solid of extra) add(solid, grey);
    if (trayBeside && first > 0 && extra.length) {
      const box = (meshes) => meshes.reduce((b, m) => b.expandByObject(m), new THREE.Box3());
      const pieces = box(this.group.children.slice(0, first));
      const tray = box(this.group.children.slice(first));
      const dx = pieces.max.x + 10 - tray.min.x;
      const dy = pieces.min.y - tray.min.y;
      const dz = -tray.min.z;
      for (const m of this.group.children.slice(first)) m.position.set(dx, dy, dz);
    }
    // A new framing is drawn at once, not only once the page's controls have heard of it.
    const framing = this.frame();
    if (framing) {
      this.camera.position.fromArray(framing.position);
      this.camera.near = framing.near;
      this.camera.far = framing.far;
      this.camera.lookAt(new THREE.Vector3().fromArray(framing.target));
      this.camera.updateProjectionMatrix();
    }
    this.render();
    return framing;
  }

  // Where the camera should look from, when the solids' extent changed much (so that edits do
  // not move the view): { target, position, near, far }, or null.
  frame() {
    const box = new THREE.Box3().setFromObject(this.group);
    if (box.isEmpty()) return;
    const size = box.getSize(new THREE.Vector3()).length();
    const centre = box.getCenter(new THREE.Vector3());
    const key = `${Math.round(size)},${Math.round(centre.x)},${Math.round(centre.y)}`;
    if (this.framed === key) return;
    this.framed = key;
    const distance = size * 1.35;
    return {
      target: centre.toArray(),
      position: [centre.x + distance * 0.15, centre.y - distance * 0.75, centre.z + distance * 0.65],
      near: size / 100,
      far: size * 20,
    };
  }
}
