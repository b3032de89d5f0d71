import { test } from "node:test";
import assert from "node:assert/strict";
import { History } from "../../src/history.js";
import { Design } from "../../src/design.js";

test("undo and redo walk the steps back and forth, and a new step drops the undone ones", () => {
  const h = new History();
  h.push("a");
  h.push("b");
  assert.equal(h.undo("c"), "b");
  assert.equal(h.undo("b"), "a");
  assert.equal(h.undo("a"), null);
  assert.equal(h.redo("a"), "b");
  h.push("b");
  assert.equal(h.canRedo, false);
  assert.deepEqual(h.toJSON(), { past: ["a", "b"], future: [] });
});

test("the oldest steps go past the limit, and at least 200 are kept", () => {
  assert.ok(History.limit >= 200);
  const h = new History({ limit: 3 });
  for (const s of "abcde") h.push(s);
  assert.deepEqual(h.past, ["c", "d", "e"]);
  assert.deepEqual(new History({ past: [..."abcde"], limit: 2 }).past, ["d", "e"]);
});

test("a design's unfinished changes (a drag) are one step, and undo returns to before them", () => {
  const design = new Design({ text: "0" });
  const seen = [];
  design.listen((d) => seen.push([d.source, [...d.parts].join(), d.final]));
  design.setText("1", { source: "grid", final: false });
  design.setText("2", { source: "grid", final: false });
  design.setText("2", { source: "grid", final: true });
  design.setOption("tray", true);
  assert.equal(design.history.past.length, 2);
  design.undo();
  assert.equal(design.options.tray, false);
  design.undo();
  assert.equal(design.text, "0");
  design.redo();
  assert.equal(design.text, "2");
  assert.deepEqual(seen.slice(0, 4), [
    ["grid", "text", false],
    ["grid", "text", false],
    ["grid", "", true],
    ["options", "options", true],
  ]);
  assert.throws(() => design.setOption("colour", "red"), RangeError);
});

test("undo in the middle of a drag keeps the drag's state as a step to redo", () => {
  const design = new Design({ text: "0" });
  design.setText("1", { source: "grid", final: false });
  design.undo();
  assert.equal(design.text, "0");
  design.redo();
  assert.equal(design.text, "1");
});
