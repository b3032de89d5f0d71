// The design: the input file's text, the region's text and the view and count options. Every
// part of the page shows it by listening to its "change" events and changes it only through
// its methods; each finished change is a step of its history, which undo and redo walk.

import { History } from "./history.js";

/**
 * @typedef {{ [name: string]: boolean | string }} Options
 * @typedef {{ text: string, region: string, options: Options }} DesignState
 * @typedef {"text" | "region" | "options"} Part
 * @typedef {{ source: string, parts: Set<Part>, final: boolean }} ChangeDetail
 */

/** Every option with its default; its type is that of the default. Parts of the page add theirs here. */
export const defaultOptions = Object.freeze({
  assembled: true,
  tray: false,
  // A polycube set's layers pulled apart in the view.
  exploded: false,
  segments: "40",
  oneSided: false,
  useRegion: false,
  // The name of the design's downloads: NAME.txt, NAME.stl, NAME-tray.stl, ...
  name: "design",
  // The print bed (polymesh's --bed) and the engraved labels, as typed.
  bedWidth: "200",
  bedDepth: "200",
  labels: "none",
  labelDepth: "0.6",
});

export const defaultRegion =
  "start2d #=1 .=0\n######\n######\n######\n######\n######\n######\n######\n######\n######\n######\nend2d\n";

/** @param {Partial<DesignState>} state @returns {DesignState} */
export function completeState(state) {
  return {
    text: state.text ?? "",
    region: state.region ?? defaultRegion,
    options: { ...defaultOptions, ...(state.options ?? {}) },
  };
}

const sameOptions = (/** @type {Options} */ a, /** @type {Options} */ b) =>
  Object.keys({ ...a, ...b }).every((k) => a[k] === b[k]);

/** @param {DesignState} a @param {DesignState} b */
function changedParts(a, b) {
  /** @type {Set<Part>} */
  const parts = new Set();
  if (a.text !== b.text) parts.add("text");
  if (a.region !== b.region) parts.add("region");
  if (!sameOptions(a.options, b.options)) parts.add("options");
  return parts;
}

export class Design extends EventTarget {
  /** @param {Partial<DesignState>} [state] @param {History<DesignState>} [history] */
  constructor(state = {}, history = new History()) {
    super();
    /** @type {DesignState} */
    this.state = completeState(state);
    // The state of the last finished change: an unfinished one (a drag) is one step with it.
    this.committed = this.state;
    this.history = history;
  }

  get text() {
    return this.state.text;
  }
  get region() {
    return this.state.region;
  }
  get options() {
    return this.state.options;
  }

  /** @param {string} text @param {{ source?: string, final?: boolean }} [how] */
  setText(text, { source = "text", final = true } = {}) {
    this.#change({ ...this.state, text }, source, final);
  }

  /** @param {string} region @param {{ source?: string, final?: boolean }} [how] */
  setRegion(region, { source = "region", final = true } = {}) {
    this.#change({ ...this.state, region }, source, final);
  }

  /** @param {string} name @param {boolean | string} value */
  setOption(name, value) {
    if (!(name in defaultOptions)) throw new RangeError(`no option ${name}`);
    this.#change({ ...this.state, options: { ...this.state.options, [name]: value } }, "options", true);
  }

  /** A whole design at once (a file, an example, a link), as one step. @param {Partial<DesignState>} state @param {string} source */
  replace(state, source) {
    this.#change(completeState(state), source, true);
  }

  undo() {
    this.#walk((current) => this.history.undo(current), "undo");
  }
  redo() {
    this.#walk((current) => this.history.redo(current), "redo");
  }

  /** @param {(current: DesignState) => DesignState | null} step @param {string} source */
  #walk(step, source) {
    this.#finish();
    const state = step(this.state);
    if (!state) return;
    this.committed = state;
    this.#send(state, source, true);
  }

  // A pending unfinished change becomes a step of its own before the history moves.
  #finish() {
    if (changedParts(this.committed, this.state).size === 0) return;
    this.history.push(this.committed);
    this.committed = this.state;
  }

  /** @param {DesignState} next @param {string} source @param {boolean} final */
  #change(next, source, final) {
    if (final && changedParts(this.committed, next).size > 0) {
      this.history.push(this.committed);
      this.committed = next;
    }
    this.#send(next, source, final);
  }

  /** @param {DesignState} next @param {string} source @param {boolean} final */
  #send(next, source, final) {
    const parts = changedParts(this.state, next);
    this.state = next;
    if (parts.size === 0 && !final) return;
    /** @type {ChangeDetail} */
    const detail = { source, parts, final };
    this.dispatchEvent(new CustomEvent("change", { detail }));
  }

  /** @param {(detail: ChangeDetail) => void} listener */
  listen(listener) {
    this.addEventListener("change", (e) => listener(/** @type {CustomEvent<ChangeDetail>} */ (e).detail));
  }
}
