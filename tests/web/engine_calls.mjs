// The engine's calls beside the programs' runs: what readSetting reports for the texts a form
// edits, agreeing with what piecegen itself reads.
//
//   node engine_calls.mjs SITE_DIR NATIVE_BIN_DIR
import { finish, loadEngine } from "./web_support.mjs";

const { Engine } = await loadEngine();
const engine = await Engine.create();
const decoder = new TextDecoder();
let passed = 0, failed = 0;
function check(what, ok, detail = "") {
  if (ok) ++passed;
  else {
    ++failed;
    console.log(`FAILED: ${what}${detail ? `: ${detail}` : ""}`);
  }
}

// ---- readSetting ----
const sizes = "PolyminoSquareSize=10\nPolyminoZTop=6\nPolyminoZBottom=0\n";
const drawing = "start2d A=1\nA\nend2d\n";
// The text, what readSetting must say of PolyminoType in it, and the type line piecegen
// writes (null where piecegen refuses the text).
const settingCases = [
  ["PolyminoType=3\n", { line: 1, value: 3, occurrences: 1, inComment: false }, 3],
  ["//PolyminoType=3\nPolyminoType=7\n", { line: 1, value: 3, occurrences: 2, inComment: true }, 3],
  ["é PolyminoType=12\n", { nameStart: 3, valueStart: 16, valueEnd: 18, value: 12 }, 12],
  ["PolyminoType=\t5\n", { readable: false, fault: "not-digit", value: null }, null],
  ["PolyminoType =5\n", { readable: false, equals: false, valueStart: -1 }, null],
  ["PolyminoType=99999999999\n", { readable: false, fault: "out-of-range" }, null],
  ["Type=2\n", { found: false, occurrences: 0, line: 0, readable: false }, null],
];
for (const [text, expected, written] of settingCases) {
  const place = engine.readSetting(text, "PolyminoType", { integer: true });
  for (const [key, value] of Object.entries(expected)) {
    check(`readSetting ${JSON.stringify(text)}: ${key}`, place[key] === value,
          `${JSON.stringify(place[key])}, not ${JSON.stringify(value)}`);
  }
  const model = engine.run("piecegen", ["p.txt"], { "p.txt": text + sizes + drawing });
  const line = /^\/\/PolyminoType=(-?\d+)$/m.exec(decoder.decode(model.stdout));
  check(`piecegen on ${JSON.stringify(text)}`,
        written === null ? model.status === 1 : model.status === 0 && Number(line?.[1]) === written &&
                                                    place.value === written);
}
const decimal = engine.readSetting(new TextEncoder().encode("HG= .25;\n"), "HG");
check("readSetting of a decimal in bytes", decimal.readable && decimal.value === 0.25 &&
      decimal.valueEnd === 7 && decimal.lineEnd === 8, JSON.stringify(decimal));
for (const [text, name] of [["x", ""], ["x", 3], [3, "HG"], [null, "HG"]]) {
  let error = null;
  try {
    engine.readSetting(text, name);
  } catch (e) {
    error = e;
  }
  check(`readSetting(${JSON.stringify(text)}, ${JSON.stringify(name)}) throws a TypeError`,
        error instanceof TypeError && /readSetting: (name|text)/.test(error.message),
        String(error));
}

finish(passed, failed);
