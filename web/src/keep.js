// Keeping a design: in the browser's local storage across reloads (with its history), and in a
// link's fragment ("#d=" and the design deflated, base64url) that opens it elsewhere. Nothing is
// sent. Both are read as untrusted input: bounded in size, inflated in a stream that stops at
// its bound, and checked field by field before the page takes anything of them.

import { Inflate, deflateSync, strToU8, strFromU8 } from "fflate";
import { defaultOptions } from "./design.js";
import { History } from "./history.js";

/** @typedef {import("./design.js").DesignState} DesignState */
/** @typedef {{ design: DesignState, history?: History<DesignState> } | { fault: string }} Read */

export const storageKey = "polyomino-designer";
export const linkLimit = 64 * 1024;
export const inflatedLimit = 2 * 1024 * 1024;
// A kept history may be larger than one design, not unbounded.
const storedLimit = 8 * 1024 * 1024;

/** @param {Uint8Array} bytes */
function toBase64Url(bytes) {
  let s = "";
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

/** @param {string} text */
function fromBase64Url(text) {
  const s = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  const bytes = new Uint8Array(s.length);
  for (let i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
  return bytes;
}

/** The bytes that data inflates to, or null where they pass limit; a stream stopped at the bound. @param {Uint8Array} data @param {number} limit */
export function boundedInflate(data, limit) {
  /** @type {Uint8Array[]} */
  const chunks = [];
  let size = 0;
  let ended = false;
  const inflater = new Inflate((chunk, final) => {
    size += chunk.length;
    if (size <= limit) chunks.push(chunk);
    ended ||= final;
  });
  // Deflate grows at most about a thousandfold, so a kilobyte of input at a time makes at most
  // about a megabyte more before the bound is checked again.
  const step = 1024;
  for (let at = 0; at < data.length && size <= limit; at += step) {
    inflater.push(data.subarray(at, at + step), at + step >= data.length);
  }
  if (size > limit) return null;
  if (!ended) throw new Error("the data ends before its end");
  const out = new Uint8Array(size);
  let at = 0;
  for (const c of chunks) {
    out.set(c, at);
    at += c.length;
  }
  return out;
}

const kindOf = (/** @type {unknown} */ v) => (v === null ? "null" : Array.isArray(v) ? "a list" : typeof v);

/**
 * The design that value stands for, or the first fault found in it. Options not known here are
 * left out (a newer page's); known ones must have their default's type.
 * @param {unknown} value @returns {{ design: DesignState } | { fault: string }}
 */
export function checkDesign(value) {
  if (kindOf(value) !== "object") return { fault: `the design is ${kindOf(value)}, not an object` };
  const v = /** @type {Record<string, unknown>} */ (value);
  if (typeof v.text !== "string") return { fault: `its text is ${kindOf(v.text)}, not a string` };
  if (v.region !== undefined && typeof v.region !== "string") {
    return { fault: `its region is ${kindOf(v.region)}, not a string` };
  }
  if (v.text.length + (typeof v.region === "string" ? v.region.length : 0) > inflatedLimit)
    return { fault: "it is larger than 2 MiB" };
  const options = v.options ?? {};
  if (kindOf(options) !== "object") return { fault: `its options are ${kindOf(options)}, not an object` };
  /** @type {Record<string, boolean | string>} */
  const taken = {};
  for (const [name, given] of Object.entries(/** @type {object} */ (options))) {
    if (!(name in defaultOptions)) continue;
    const want = typeof defaultOptions[name];
    if (typeof given !== want) return { fault: `its option ${name} is ${kindOf(given)}, not a ${want}` };
    taken[name] = given;
  }
  return { design: { text: v.text, region: /** @type {string} */ (v.region), options: taken } };
}

/** @param {DesignState} design */
export function encodeDesign(design) {
  return toBase64Url(deflateSync(strToU8(JSON.stringify(design)), { level: 9 }));
}

/** The design of a link's fragment (what follows "#d="), or what is wrong with it. @param {string} fragment @returns {Read} */
export function decodeDesign(fragment) {
  if (fragment.length > linkLimit) {
    return { fault: `it is ${fragment.length} characters long, more than a link may be (${linkLimit})` };
  }
  if (!/^[A-Za-z0-9_-]*$/.test(fragment)) return { fault: "it holds characters that no design link has" };
  let bytes;
  try {
    bytes = boundedInflate(fromBase64Url(fragment), inflatedLimit);
  } catch {
    return { fault: "it is not a design link: its data cannot be unpacked" };
  }
  if (!bytes) return { fault: "it unpacks to more than 2 MiB, more than a design may be" };
  let value;
  try {
    value = JSON.parse(strFromU8(bytes));
  } catch {
    return { fault: "it is not a design link: its data is not a design" };
  }
  return checkDesign(value);
}

/** The design of a location's fragment; null where it has none. @param {{ hash: string }} location @returns {Read | null} */
export function linkedDesign(location) {
  if (!location.hash.startsWith("#d=")) return null;
  return decodeDesign(location.hash.slice(3));
}

/** @param {{ origin: string, pathname: string }} location @param {DesignState} design */
export function linkTo(location, design) {
  return `${location.origin}${location.pathname}#d=${encodeDesign(design)}`;
}

/** @param {unknown} list @returns {DesignState[] | null} */
function checkedStates(list) {
  if (!Array.isArray(list)) return null;
  const states = [];
  for (const item of list) {
    const read = checkDesign(item);
    if (!("design" in read)) return null;
    states.push(read.design);
  }
  return states;
}

/**
 * The design kept in storage, with its history; null where none is kept. A kept history that
 * does not check is dropped, the design kept.
 * @param {Storage} storage @returns {Read | null}
 */
export function keptDesign(storage) {
  let text;
  try {
    text = storage.getItem(storageKey);
  } catch {
    return null;
  }
  if (text === null) return null;
  if (text.length > storedLimit) return { fault: "the kept design is larger than a design may be" };
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    return { fault: "the kept design is not a design" };
  }
  if (kindOf(value) !== "object") return { fault: `the kept design is ${kindOf(value)}, not an object` };
  // Pages before the history kept the design alone.
  const read = checkDesign(value.design === undefined && "text" in value ? value : value.design);
  if (!("design" in read)) return { fault: `the kept design is not usable: ${read.fault}` };
  const past = checkedStates(value.history?.past);
  const future = checkedStates(value.history?.future);
  return past && future ? { design: read.design, history: new History({ past, future }) } : read;
}

/**
 * Keeps the design and its history; where the storage refuses that (full, or not allowed), the
 * design alone. Returns what could not be kept: "" (all kept), "history" or "design".
 * @param {Storage} storage @param {DesignState} design @param {History<DesignState>} history
 */
export function storeDesign(storage, design, history) {
  /** @type {[object, string][]} */
  const tries = [
    [{ design, history }, ""],
    [{ design }, "history"],
  ];
  for (const [value, lost] of tries) {
    try {
      storage.setItem(storageKey, JSON.stringify(value));
      return lost;
    } catch {
      // Tried again with less, below.
    }
  }
  return "design";
}
