// The engine's calls as the page makes them: each in a worker of the page, never on its own
// thread. Calls of one kind form a lane in which the newest wins: a call still waiting when a
// newer one comes is dropped (it resolves to null) rather than run late, and in a stopping lane
// the call under way is ended too. engine.js is the site's own module, loaded beside the page
// at run time, not bundled into it.

import * as engine from "./engine.js";
import { Grid } from "./design_text.js";
import { StoppingLane } from "./stopping_lane.js";

/** @typedef {import("./engine.js").RunResult} RunResult */
/** @typedef {import("./engine.js").MeshResult} MeshResult */

/** A worker with an engine instance of its own, started with the compiled engine. */
export class CallWorker {
  /**
   * @param {URL} url the worker's module
   * @param {{ [name: string]: unknown }} [start] more for its start message
   * @param {Transferable[]} [transfer] what that message hands over
   */
  constructor(url, start = {}, transfer = []) {
    this.url = url;
    this.start = start;
    this.transfer = transfer;
    /** @type {Map<number, { resolve: (r: any) => void, reject: (e: Error) => void }>} */
    this.waiting = new Map();
    this.next = 0;
    this.stopped = false;
    /** Whether the worker's engine is ready for calls. */
    this.started = false;
    this.ready = this.#start();
  }

  /** @type {((value: unknown) => void) | null} */
  #started = null;

  async #start() {
    const module = await engine.compiledEngine();
    if (this.stopped) return;
    const worker = new Worker(this.url, { type: "module" });
    this.worker = worker;
    await new Promise((resolve, reject) => {
      // A worker stopped while it starts is ready at once, for calls that answer null.
      this.#started = resolve;
      worker.addEventListener("message", ({ data }) => {
        if (data.type === "ready") {
          this.started = true;
          return resolve(undefined);
        }
        const call = this.waiting.get(data.id);
        this.waiting.delete(data.id);
        if (data.error) call?.reject(new Error(data.error));
        else call?.resolve(data.result);
      });
      worker.addEventListener("error", (e) => reject(new Error(e.message)));
      worker.postMessage({ type: "start", module, ...this.start }, this.transfer);
    });
  }

  /** A call whose answer is not waited for. @param {string} call @param {unknown[]} args */
  async post(call, args) {
    await this.ready;
    this.worker.postMessage({ call, args });
  }

  /**
   * A call's answer; null once the worker is stopped.
   * @param {string} call @param {unknown[]} args @param {Transferable[]} [transfer] what the call hands over
   */
  async call(call, args, transfer = []) {
    await this.ready;
    if (this.stopped) return null;
    const id = ++this.next;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      this.worker.postMessage({ id, call, args }, transfer);
    });
  }

  /** Ends the worker, whatever it is doing; its calls resolve to null. */
  stop() {
    this.stopped = true;
    this.worker?.terminate();
    this.#started?.(undefined);
    for (const { resolve } of this.waiting.values()) resolve(null);
    this.waiting.clear();
  }
}

export class Lane {
  /** @param {CallWorker} worker */
  constructor(worker) {
    this.worker = worker;
    /** @type {{ call: string, args: unknown[], transfer: Transferable[], resolve: (r: any) => void } | null} */
    this.queued = null;
    this.running = false;
  }

  /** @param {string} call @param {unknown[]} args @param {Transferable[]} [transfer] @returns {Promise<any>} */
  request(call, args, transfer = []) {
    this.queued?.resolve(null);
    return new Promise((resolve) => {
      this.queued = { call, args, transfer, resolve };
      if (!this.running) this.#pump();
    });
  }

  async #pump() {
    this.running = true;
    while (this.queued) {
      const { call, args, transfer, resolve } = this.queued;
      this.queued = null;
      try {
        resolve(await this.worker.call(call, args, transfer));
      } catch (error) {
        resolve(Promise.reject(error));
      }
    }
    this.running = false;
  }
}

const callsUrl = new URL("./calls_worker.js", import.meta.url);
const readWorker = new CallWorker(callsUrl);
const runWorker = new CallWorker(callsUrl);

/** A lane for the newest reading of one text (the design's, the region's). */
export const readLane = () => new Lane(readWorker);
/** The lane of the print panel's plate: a newer design's plate takes the place of one still waiting. */
export const plateLane = new Lane(runWorker);
/** The lane of the 3D view's meshes: a newer design's ends the making of an older one. */
export const viewMeshLane = () => new StoppingLane(() => new CallWorker(callsUrl));

/** A program's run, in turn with the other runs (downloads, field checks). @returns {Promise<RunResult>} */
export const run = (/** @type {string} */ program, /** @type {string[]} */ args, /** @type {object} */ files) =>
  runWorker.call("run", [program, args, files]);
/** @returns {Promise<MeshResult>} */
export const meshes = (/** @type {string[]} */ args, /** @type {object} */ files) =>
  runWorker.call("meshes", [args, files]);
/** The pieces of text's drawing as the engine lists them (engine.js, pieceList). */
export const pieceList = (/** @type {string} */ text, /** @type {{ oneSided?: boolean }} */ how) =>
  runWorker.call("pieceList", [text, how]);
/** Where the programs read a setting in text (engine.js, readSetting). */
export const readSetting = (/** @type {string} */ text, /** @type {string} */ name, /** @type {any} */ how) =>
  readWorker.call("readSetting", [text, name, how]);
/** How the programs read a setting where that is not as written (engine.js, settingNote). */
export const settingNote = (/** @type {string} */ text, /** @type {string} */ name) =>
  runWorker.call("settingNote", [text, name]);
/** The solutions printed in polysolve's output (engine.js, printedSolutions). */
export const printedSolutions = (/** @type {string} */ stdout) => engine.printedSolutions(stdout);
/** More solutions, a page at a time (engine.js, solutionPager). */
export const solutionPager = (/** @type {string[]} */ args, /** @type {object} */ files, /** @type {any} */ how) =>
  engine.solutionPager(args, files, how);
// polychallenge's tries spread over the engine's own workers, with its progress.
export const makeChallenges = (/** @type {string[]} */ args, /** @type {object} */ files, /** @type {any} */ options) =>
  engine.makeChallenges(args, files, options);
// polysolve spread over the engine's own workers, with its progress.
export const solve = (/** @type {string[]} */ args, /** @type {object} */ files, /** @type {any} */ options) =>
  engine.solve(args, files, options);

/** The text with a layer added or removed (engine.js, editLayers): { status, text } or the message. */
export const editLayers = (
  /** @type {string} */ text,
  /** @type {"add" | "remove"} */ action,
  /** @type {number} */ layer,
) => runWorker.call("editLayers", [text, action, layer]);

/**
 * @typedef {{ layers: number, layer: number }} Layers
 * @typedef {Layers & { grid: Grid, definitions: Map<number, number>, hues: Float64Array, lineStart: number,
 *   lineEnd: number, end: number }} Drawing
 * @typedef {{ kind: string, row: number, column: number, lineStart: number, lineEnd: number, message: string }} Problem
 * @typedef {Drawing | (Layers & { message: string, problem?: Problem }) | null} Reading
 */

/**
 * The drawing block of text as the programs read it (of a polycube drawing, that of layer):
 * { grid, definitions (byte to value), hues (each byte's, by the pieces' colour rule),
 * lineStart, lineEnd, end, layers, layer } or { message, problem, layers, layer } where the
 * reader refuses it (problem as engine.js tells it), null where the text has no block; in
 * lane, resolves to undefined where a newer text took its place.
 * @param {string | Uint8Array} text @param {Lane} lane @param {number} [layer] @returns {Promise<Reading | undefined>}
 */
export async function readDrawing(text, lane, layer = 1) {
  const r = await lane.request("readDrawing", [text, { layer }]);
  if (r === null) return undefined;
  if (r.status === 3) return null;
  const layers = { layers: r.layers, layer: r.layer };
  if (r.problem) return { message: r.problem.message, problem: r.problem, ...layers };
  if (r.status !== 0) return { message: new TextDecoder().decode(r.stdout).trim(), ...layers };
  const definitions = new Map();
  for (let byte = 0; byte < 256; byte++) {
    if (r.defined[byte]) definitions.set(byte, r.values[byte]);
  }
  return {
    grid: new Grid(r.width, r.height, r.characters),
    definitions,
    hues: r.hues,
    lineStart: r.lineStart,
    lineEnd: r.lineEnd,
    end: r.end,
    ...layers,
  };
}
