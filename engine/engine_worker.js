// One engine instance in a Web Worker (or a Node worker thread), for solve() in engine.js: it
// is handed the compiled engine.wasm, then calls the engine's methods it is sent, one at a time.
import { Engine } from "./engine.js";

const inNode = typeof process === "object" && typeof process.versions?.node === "string";
/** @type {any} */
const port = inNode ? (await import("node:worker_threads")).parentPort : self;
const listen = (handler) =>
  inNode ? port.on("message", handler) : port.addEventListener("message", (e) => handler(e.data));

let engine = null;
listen(async (message) => {
  try {
    if (message.type === "start") {
      engine = await Engine.create(message.module);
      port.postMessage({ type: "ready" });
    } else if (message.type === "call") {
      const result = engine[message.method](...message.args);
      const buffers = new Set();
      if (ArrayBuffer.isView(result)) buffers.add(result.buffer);
      else if (result?.stdout) {
        for (const bytes of [result.stdout, result.stderr, ...Object.values(result.files)]) {
          buffers.add(bytes.buffer);
        }
      }
      port.postMessage({ type: "result", id: message.id, result }, [...buffers]);
    }
  } catch (error) {
    port.postMessage({ type: "error", id: message.id, message: String(error?.stack ?? error) });
  }
});
