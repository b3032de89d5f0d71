// Keeping a design: in the browser's local storage across reloads, and in a link's fragment
// (deflated, base64url) so that the link opens the same design elsewhere. Nothing is sent.

import { deflateSync, inflateSync, strToU8, strFromU8 } from "fflate";

const storageKey = "polyomino-designer";

function toBase64Url(bytes) {
  let s = "";
  for (const b of bytes) s += String.fromCharCode(b);
  return btoa(s).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

function fromBase64Url(text) {
  const s = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
  const bytes = new Uint8Array(s.length);
  for (let i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
  return bytes;
}

export function encodeDesign(design) {
  return toBase64Url(deflateSync(strToU8(JSON.stringify(design)), { level: 9 }));
}

export function decodeDesign(fragment) {
  try {
    const design = JSON.parse(strFromU8(inflateSync(fromBase64Url(fragment))));
    return design && typeof design.text === "string" ? design : null;
  } catch {
    return null;
  }
}

// The design of a link's fragment ("#d=..."), else the one kept in local storage, else null.
export function restoreDesign(location, storage) {
  const m = /^#d=([A-Za-z0-9_-]+)$/.exec(location.hash);
  if (m) {
    const design = decodeDesign(m[1]);
    if (design) return design;
  }
  try {
    const kept = storage.getItem(storageKey);
    return kept ? JSON.parse(kept) : null;
  } catch {
    return null;
  }
}

export function storeDesign(storage, design) {
  try {
    storage.setItem(storageKey, JSON.stringify(design));
  } catch {
    // A full or refused storage loses nothing that is on the page.
  }
}

export function linkTo(location, design) {
  return `${location.origin}${location.pathname}#d=${encodeDesign(design)}`;
}
