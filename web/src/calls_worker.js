// One engine instance in a worker of the page: it is handed the compiled engine, then runs the
// calls it is sent one at a time, off the page's thread.

import { Engine } from "./engine.js";

/** @type {Engine | null} */
let engine = null;

const calls = {
  run: (/** @type {string} */ program, /** @type {string[]} */ args, /** @type {object} */ files) =>
    engine.run(program, args, files),
  meshes: (/** @type {string[]} */ args, /** @type {object} */ files) => engine.meshes(args, files),
  readDrawing: (/** @type {string | Uint8Array} */ text, /** @type {{ layer?: number }} */ how) =>
    engine.readDrawing(text, how),
  editLayers: (/** @type {string} */ text, /** @type {"add" | "remove"} */ action, /** @type {number} */ layer) =>
    engine.editLayers(text, action, layer),
  readSetting: (/** @type {string} */ text, /** @type {string} */ name, /** @type {any} */ how) =>
    engine.readSetting(text, name, how),
  pieceList: (/** @type {string} */ text, /** @type {any} */ how) => engine.pieceList(text, how),
  settingNote: (/** @type {string} */ text, /** @type {string} */ name) => engine.settingNote(text, name),
};

/** Every buffer of a result, handed over rather than copied. @param {unknown} value @param {Set<ArrayBuffer>} into */
function buffersOf(value, into = new Set()) {
  if (ArrayBuffer.isView(value)) into.add(/** @type {ArrayBuffer} */ (value.buffer));
  else if (value && typeof value === "object") for (const v of Object.values(value)) buffersOf(v, into);
  return into;
}

self.addEventListener("message", async (/** @type {MessageEvent} */ { data }) => {
  if (data.type === "start") {
    engine = await Engine.create(data.module);
    self.postMessage({ type: "ready" });
    return;
  }
  try {
    const result = calls[data.call](...data.args);
    self.postMessage({ id: data.id, result }, { transfer: [...buffersOf(result)] });
  } catch (error) {
    self.postMessage({ id: data.id, error: String(error?.stack ?? error) });
  }
});
