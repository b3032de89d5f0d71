// The 3D view: solids as the engine makes them (flat typed arrays), each in the colour of its
// drawing character, with orbit, zoom and pan.

import * as THREE from "three";
import { OrbitControls } from "three/examples/jsm/controls/OrbitControls.js";

// The byte a solid stands for: its name is its drawing character, or the character's value
// where the character cannot be shown.
export function solidByte(name) {
  if (name.length === 1) return name.charCodeAt(0);
  const n = Number.parseInt(name, 10);
  return Number.isNaN(n) ? 0 : n & 0xff;
}

export class View3D {
  constructor(canvas) {
    this.canvas = canvas;
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
    this.renderer.setPixelRatio(window.devicePixelRatio || 1);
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
    this.controls = new OrbitControls(this.camera, canvas);
    this.controls.addEventListener("change", () => this.render());
    this.framed = null;
    new ResizeObserver(() => this.resize()).observe(canvas);
    this.resize();
  }

  resize() {
    const w = this.canvas.clientWidth || 600;
    const h = this.canvas.clientHeight || 400;
    this.renderer.setSize(w, h, false);
    this.camera.aspect = w / h;
    this.camera.updateProjectionMatrix();
    this.render();
  }

  render() {
    this.renderer.render(this.scene, this.camera);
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
  /** @param {any[]} solids @param {any[]} extra @param {{ colours: import("./colors.js").Colours, trayBeside?: boolean }} how */
  show(solids, extra, { colours, trayBeside = false }) {
    this.clear();
    const grey = [0.72, 0.72, 0.7];
    const add = (solid, colour) => {
      const geometry = new THREE.BufferGeometry();
      geometry.setAttribute("position", new THREE.BufferAttribute(solid.positions, 3));
      geometry.setIndex(new THREE.BufferAttribute(solid.triangles, 1));
      // Flat shading takes each face's normal in the shader: no vertex normals to compute.
      const material = new THREE.MeshStandardMaterial({
        color: new THREE.Color(...colour),
        roughness: 0.6,
        metalness: 0,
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
    this.frame();
    this.render();
  }

  /** The pieces in colours of a newer reading of their drawing. @param {import("./colors.js").Colours} colours */
  recolour(colours) {
    for (const mesh of this.group.children) {
      const byte = mesh.userData.byte;
      if (byte !== null) mesh.material.color.setRGB(...colours.rgb(byte));
    }
    this.render();
  }

  // Aims the camera at the solids when their extent changed much, so that edits do not
  // move the view.
  frame() {
    const box = new THREE.Box3().setFromObject(this.group);
    if (box.isEmpty()) return;
    const size = box.getSize(new THREE.Vector3()).length();
    const centre = box.getCenter(new THREE.Vector3());
    const key = `${Math.round(size)},${Math.round(centre.x)},${Math.round(centre.y)}`;
    if (this.framed === key) return;
    this.framed = key;
    this.controls.target.copy(centre);
    const distance = size * 1.35;
    this.camera.position.set(centre.x + distance * 0.15, centre.y - distance * 0.75, centre.z + distance * 0.65);
    this.camera.near = size / 100;
    this.camera.far = size * 20;
    this.camera.updateProjectionMatrix();
    this.controls.update();
  }
}
