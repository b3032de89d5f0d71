import { test } from "node:test";
import assert from "node:assert/strict";
import { deflateSync, strToU8 } from "fflate";
import {
  boundedInflate,
  decodeDesign,
  encodeDesign,
  inflatedLimit,
  keptDesign,
  linkLimit,
  storageKey,
  storeDesign,
} from "../../src/keep.js";
import { History } from "../../src/history.js";

const pack = (value) =>
  Buffer.from(deflateSync(strToU8(typeof value === "string" ? value : JSON.stringify(value)))).toString("base64url");

class MemoryStorage {
  constructor(room = Infinity) {
    this.room = room;
    this.items = new Map();
  }
  getItem(k) {
    return this.items.get(k) ?? null;
  }
  setItem(k, v) {
    if (v.length > this.room) throw new DOMException("full", "QuotaExceededError");
    this.items.set(k, v);
  }
}

test("a design comes back from its link, non-ASCII text and options included", () => {
  const design = { text: "Maße é ✓\nstart2d\nend2d\n", region: "r", options: { tray: true, segments: "12" } };
  assert.deepEqual(decodeDesign(encodeDesign(design)), { design });
});

test("links that cannot be a design are refused, each with what is wrong", () => {
  const cases = [
    ["A".repeat(linkLimit + 1), /more than a link may be/],
    ["ab$c", /characters that no design link has/],
    ["AAAA", /cannot be unpacked/],
    [pack("not json"), /not a design/],
    [pack(5), /the design is number/],
    [pack("5"), /the design is number/],
    [pack({ text: 5 }), /its text is number, not a string/],
    [pack({ text: "", region: 5 }), /its region is number/],
    [pack({ text: "", options: [] }), /its options are a list/],
    [pack({ text: "", options: { tray: "yes" } }), /its option tray is string, not a boolean/],
    [pack({ text: "", options: { segments: 40 } }), /its option segments is number, not a string/],
    [pack({ text: "x".repeat(inflatedLimit + 10) }), /more than 2 MiB/],
  ];
  for (const [fragment, fault] of cases) {
    const read = decodeDesign(fragment);
    assert.match(read.fault ?? "", fault, `${fragment.slice(0, 20)}: ${JSON.stringify(read).slice(0, 80)}`);
  }
  // Options of another page's making are left out, not refused.
  assert.deepEqual(decodeDesign(pack({ text: "t", options: { newer: 1 } })), {
    design: { text: "t", region: undefined, options: {} },
  });
});

test("inflating stops at its bound instead of making all of a bomb", () => {
  const bomb = deflateSync(new Uint8Array(40 * 1024 * 1024), { level: 9 });
  const link = Buffer.from(bomb).toString("base64url");
  assert.ok(link.length < linkLimit);
  assert.match(decodeDesign(link).fault, /more than 2 MiB/);
  const before = process.memoryUsage().arrayBuffers;
  assert.equal(boundedInflate(bomb, inflatedLimit), null);
  assert.ok(process.memoryUsage().arrayBuffers - before < 64 * 1024 * 1024);
  assert.equal(boundedInflate(deflateSync(new Uint8Array(inflatedLimit)), inflatedLimit).length, inflatedLimit);
  assert.throws(() => boundedInflate(deflateSync(new Uint8Array(5000)).subarray(0, 10), inflatedLimit));
});

test("the kept design and its history come back; a full storage keeps the design without its history", () => {
  const design = { text: "now", region: "r", options: {} };
  const history = new History({ past: [{ text: "before", region: "r", options: {} }] });
  const storage = new MemoryStorage();
  assert.equal(storeDesign(storage, design, history), "");
  const read = keptDesign(storage);
  assert.deepEqual(read.design, design);
  assert.deepEqual(read.history.past, history.past);

  const small = new MemoryStorage(JSON.stringify({ design }).length);
  assert.equal(storeDesign(small, design, history), "history");
  assert.equal(keptDesign(small).history, undefined);
  assert.equal(storeDesign(new MemoryStorage(10), design, history), "design");
});

test("a kept value of the wrong type is refused with its fault, and an older page's plain design is read", () => {
  const storage = new MemoryStorage();
  for (const [value, fault] of [
    ["5", /the kept design is number/],
    ["{", /not a design/],
    ['"5"', /the kept design is string/],
    [JSON.stringify({ design: { text: "t", options: { oneSided: "1" } } }), /option oneSided is string/],
  ]) {
    storage.setItem(storageKey, value);
    assert.match(keptDesign(storage).fault ?? "", fault, value);
  }
  storage.setItem(storageKey, JSON.stringify({ text: "old", options: { tray: true } }));
  assert.deepEqual(keptDesign(storage).design, { text: "old", region: undefined, options: { tray: true } });
  assert.equal(keptDesign(new MemoryStorage()), null);
});
