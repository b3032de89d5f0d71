// The settings form's edits against the engine's own reader (the built site's engine.js): each
// edit lands where the programs read the setting, so that they read the new value, and the form
// says when the setting stands in a comment or more than once.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { siteFolder, skipUnlessBuilt } from "../browser.mjs";
import { settingPlaceNote, settingText, withSetting } from "../../src/design_text.js";

skipUnlessBuilt();
const { Engine } = await import(pathToFileURL(path.join(siteFolder(), "engine.js")).href);
const engine = await Engine.create();

// The text, the setting, the value written, the text after the edit, and the form's note.
const cases = [
  ["PolyminoType=3\nstart2d\n", "PolyminoType", "7", "PolyminoType=7\nstart2d\n", ""],
  ["start2d\n", "PolyminoType", "7", "PolyminoType=7\nstart2d\n", ""],
  [
    "//PolyminoType=3\nPolyminoType=5\n",
    "PolyminoType",
    "7",
    "//PolyminoType=7\nPolyminoType=5\n",
    "PolyminoType is read from a comment, on line 1; PolyminoType stands 2 times: the programs read the first, on line 1",
  ],
  [
    "TrayGap=0.5\nTrayGap=1\n",
    "TrayGap",
    "2",
    "TrayGap=2\nTrayGap=1\n",
    "TrayGap stands 2 times: the programs read the first, on line 1",
  ],
  ["é ZTop; PolyminoZTop= 6 // top\n", "PolyminoZTop", "8.5", "é ZTop; PolyminoZTop= 8.5 // top\n", ""],
  ["PolyminoSquareSize=1e30\n", "PolyminoSquareSize", "12", "PolyminoSquareSize=12\n", ""],
  ["PolyminoSquareSize=x1 y\n", "PolyminoSquareSize", "12", "PolyminoSquareSize=12 y\n", ""],
  ["a\nPolyminoType 5\n", "PolyminoType", "4", "a\nPolyminoType=4\nPolyminoType 5\n", ""],
];

test("an edit changes the value the programs read, and nothing else of the text", () => {
  for (const [text, name, value, edited, note] of cases) {
    const integer = name === "PolyminoType";
    const place = engine.readSetting(text, name, { integer });
    assert.equal(withSetting(text, name, value, place), edited, JSON.stringify(text));
    assert.equal(settingPlaceNote(name, place), note, JSON.stringify(text));
    const after = engine.readSetting(edited, name, { integer });
    assert.ok(after.readable, JSON.stringify(edited));
    assert.equal(after.value, Number(value), JSON.stringify(edited));
    assert.equal(settingText(edited, after), value);
  }
});

test("the form shows the value as written where the programs read it", () => {
  for (const [text, name, shown] of [
    ["PolyminoZTop=6\n", "PolyminoZTop", "6"],
    ["PolyminoZTop= 6 ;\n", "PolyminoZTop", "6"],
    ["PolyminoZTop=6x\n", "PolyminoZTop", "6x"],
    ["PolyminoZTop\n", "PolyminoZTop", null],
    ["\n", "PolyminoZTop", null],
  ]) {
    assert.equal(settingText(text, engine.readSetting(text, name)), shown, JSON.stringify(text));
  }
});
