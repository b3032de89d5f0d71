// The engine's calls as the page makes them: each in a worker of the page, never on its own
// thread. Calls of one kind form a lane in which the newest wins: a call still waiting when a
// newer one comes is dropped (it resolves to null), and in a lane that may interrupt, a call
// that has run a while is stopped with its worker. engine.js is the site's own module, loaded
// beside the page at run time, not bundled into it.

import * as engine from "./engine.js";
import { Grid } from "./design_text.js";

/** @typedef {import("./engine.js").RunResult} RunResult */
/** @typedef {import("./engine.js").MeshResult} MeshResult */

// A call that has run this long is stopped for a newer one in an interrupting lane; a shorter
// one is let finish, since starting a worker takes about as long.
const patience = 150;

class CallWorker {
  constructor() {
    /** @type {Map<number, { resolve: (r: any) => void, reject: (e: Error) => void }>} */
    this.waiting = new Map();
    this.next = 0;
    this.ready = this.#start();
  }

  async #start() {
    const module = await engine.compiledEngine();
    const worker = new Worker(new URL("./calls_worker.js", import.meta.url), { type: "module" });
    this.worker = worker;
    await new Promise((resolve, reject) => {
      worker.addEventListener("message", ({ data }) => {
        if (data.type === "ready") return resolve(undefined);
        const call = this.waiting.get(data.id);
        this.waiting.delete(data.id);
        if (data.error) call?.reject(new Error(data.error));
        else call?.resolve(data.result);
      });
      worker.addEventListener("error", (e) => reject(new Error(e.message)));
      worker.postMessage({ type: "start", module });
    });
  }

  /** @param {string} call @param {unknown[]} args */
  async call(call, args) {
    await this.ready;
    const id = ++this.next;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      this.worker.postMessage({ id, call, args });
    });
  }

  // Stops what the worker runs (its calls resolve to null) and starts another.
  restart() {
    this.worker?.terminate();
    for (const call of this.waiting.values()) call.resolve(null);
    this.waiting.clear();
    this.ready = this.#start();
  }
}

export class Lane {
  /** @param {CallWorker} worker @param {{ interrupt?: boolean }} [how] */
  constructor(worker, { interrupt = false } = {}) {
    this.worker = worker;
    this.interrupt = interrupt;
    /** @type {{ call: string, args: unknown[], resolve: (r: any) => void } | null} */
    this.queued = null;
    this.started = 0;
    this.running = false;
  }

  /** @param {string} call @param {unknown[]} args @returns {Promise<any>} */
  request(call, args) {
    this.queued?.resolve(null);
    return new Promise((resolve) => {
      this.queued = { call, args, resolve };
      if (this.running && this.interrupt && performance.now() - this.started > patience) this.worker.restart();
      if (!this.running) this.#pump();
    });
  }

  async #pump() {
    this.running = true;
    while (this.queued) {
      const { call, args, resolve } = this.queued;
      this.queued = null;
      this.started = performance.now();
      try {
        resolve(await this.worker.call(call, args));
      } catch (error) {
        resolve(Promise.reject(error));
      }
    }
    this.running = false;
  }
}

const readWorker = new CallWorker();
const viewWorker = new CallWorker();
const runWorker = new CallWorker();

/** A lane for the newest reading of one text (the design's, the region's). */
export const readLane = () => new Lane(readWorker);
/** The lane of the print panel's plate: a newer design's plate takes the place of one still waiting. */
export const plateLane = new Lane(runWorker);
/** The lane of the 3D view's meshes: a newer design stops an older one's long mesh. */
export const viewLane = new Lane(viewWorker, { interrupt: true });

/** A program's run, in turn with the other runs (downloads, field checks). @returns {Promise<RunResult>} */
export const run = (/** @type {string} */ program, /** @type {string[]} */ args, /** @type {object} */ files) =>
  runWorker.call("run", [program, args, files]);
/** @returns {Promise<MeshResult>} */
export const meshes = (/** @type {string[]} */ args, /** @type {object} */ files) =>
  runWorker.call("meshes", [args, files]);
/** The pieces of text's drawing as the engine lists them (engine.js, pieceList). */
export const pieceList = (/** @type {string} */ text, /** @type {{ oneSided?: boolean }} */ how) =>
  runWorker.call("pieceList", [text, how]);
/** How the programs read a setting where that is not as written (engine.js, settingNote). */
export const settingNote = (/** @type {string} */ text, /** @type {string} */ name) =>
  runWorker.call("settingNote", [text, name]);
/** More solutions, a page at a time (engine.js, solutionPager). */
export const solutionPager = (/** @type {string[]} */ args, /** @type {object} */ files, /** @type {any} */ how) =>
  engine.solutionPager(args, files, how);
// polysolve spread over the engine's own workers, with its progress.
export const solve = (/** @type {string[]} */ args, /** @type {object} */ files, /** @type {any} */ options) =>
  engine.solve(args, files, options);

/**
 * @typedef {{ grid: Grid, definitions: Map<number, number>, lineStart: number, lineEnd: number, end: number }} Drawing
 * @typedef {{ kind: string, row: number, column: number, lineStart: number, lineEnd: number, message: string }} Problem
 * @typedef {Drawing | { message: string, problem?: Problem } | null} Reading
 */

/**
 * The drawing block of text as the programs read it: { grid, definitions (byte to value),
 * lineStart, lineEnd, end } or { message, problem } where the reader refuses it (problem as
 * engine.js tells it), null where the text has no block; in lane, resolves to undefined where a newer text took its place.
 * @param {string | Uint8Array} text @param {Lane} lane @returns {Promise<Reading | undefined>}
 */
export async function readDrawing(text, lane) {
  const r = await lane.request("readDrawing", [text]);
  if (r === null) return undefined;
  if (r.status === 3) return null;
  if (r.problem) return { message: r.problem.message, problem: r.problem };
  if (r.status !== 0) return { message: new TextDecoder().decode(r.stdout).trim() };
  const definitions = new Map();
  for (let byte = 0; byte < 256; byte++) {
    if (r.defined[byte]) definitions.set(byte, r.values[byte]);
  }
  return {
    grid: new Grid(r.width, r.height, r.characters),
    definitions,
    lineStart: r.lineStart,
    lineEnd: r.lineEnd,
    end: r.end,
  };
}
