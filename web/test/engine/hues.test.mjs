// The pieces' colours as the page shows them: the hue of each character comes from the engine's
// reading of the drawing (the colour rule in C++ that the challenge cards use too), and gives
// the colours the page has always given: the hues and the CSS colours below are those of the
// rule as it stood in the page's own code.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { siteFolder, skipUnlessBuilt } from "../browser.mjs";
import { Colours } from "../../src/colors.js";

skipUnlessBuilt();
const { Engine } = await import(pathToFileURL(path.join(siteFolder(), "engine.js")).href);
const engine = await Engine.create();

// A start2d line and its characters' hues; the characters are drawn on one row.
const cases = [
  [
    "V=1 Z=2 L=3 U=4 I=5 W=6 X=7 Y=8 F=9 P=10 N=11 T=12 .=0",
    { V: 0, Z: 150, L: 300, U: 90, I: 240, W: 30, X: 180, Y: 330, F: 120, P: 270, N: 60, T: 210 },
  ],
  ["I=1 O=2 T=3 S=4 L=5 .=0", { I: 0, O: 144, T: 288, S: 72, L: 216 }],
  // Equal values go in the order of their bytes; a negative value is a piece too.
  ["b=2 a=2 #=1 .=0 c=-3", { c: 0, "#": 90, a: 180, b: 270 }],
];

test("each character's hue is the colour rule's", () => {
  for (const [line, expected] of cases) {
    const characters = line.split(" ").map((d) => d[0]);
    const reading = engine.readDrawing(`start2d ${line}\n${characters.join("")}\nend2d\n`);
    assert.equal(reading.status, 0);
    const colours = new Colours(reading.hues);
    for (const [character, hue] of Object.entries(expected)) {
      assert.equal(colours.hue(character.charCodeAt(0)), hue, `${character} of ${line}`);
      assert.equal(colours.css(character.charCodeAt(0)), `hsl(${hue.toFixed(1)}, 65%, 55%)`);
    }
    // An empty square's character and one without a definition (a solid named by its value).
    assert.equal(colours.css(".".charCodeAt(0)), "hsl(205.4, 65%, 55%)");
    assert.equal(colours.hue("Q".charCodeAt(0)), (81 * 137.508) % 360);
  }
});

test("before any drawing is read, every character is grey", () => {
  const colours = new Colours(null);
  assert.equal(colours.css(65), "hsl(0, 0%, 80%)");
  assert.deepEqual(colours.rgb(65), [0.8, 0.8, 0.8]);
});
