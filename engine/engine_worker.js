// One engine instance in a Web Worker (or a Node worker thread), for solve() in engine.js: it
// is handed the compiled engine.wasm, then runs what it is sent, one run at a time.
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
    } else if (message.type === "run") {
      const result = engine.run(message.program, message.args, message.files);
      const buffers = new Set([result.stdout.buffer, result.stderr.buffer,
                               ...Object.values(result.files).map((bytes) => bytes.buffer)]);
      port.postMessage({ type: "result", id: message.id, result }, [...buffers]);
    }
  } catch (error) {
    port.postMessage({ type: "error", id: message.id, message: String(error?.stack ?? error) });
  }
});
