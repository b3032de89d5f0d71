// One engine instance runs two thousand calls in a row, faults of every program mixed with
// good inputs: each call's result must equal the result of the same call the first time, and
// the engine's memory after 1,000 calls must be within 10 % of its memory after 10: the heap in
// use and the instance's whole memory. The JavaScript heap (after a collection) grows over the
// first thousand calls while V8 compiles and optimises the glue's code, by 5 to 11 % here, and
// then stays: after 2,000 calls it must be within 10 % of the heap after 1,000.
//
//   node --expose-gc memory.mjs SITE_DIR NATIVE_BIN_DIR INPUTS_DIR
import fs from "node:fs";
import path from "node:path";

import { finish, loadEngine } from "./web_support.mjs";

const inputs = process.argv[4];
const { Engine } = await loadEngine();
const engine = await Engine.create();
const read = (name) => fs.readFileSync(path.join(inputs, name));

const pieces = read("piecegen/l_type5.txt"),
  sizes = read("diamondgen/sizes.txt");
const tromino = read("diamondgen/l_tromino.txt"),
  tray = read("traygen/rectangle.txt");
// The first ten calls run every program and meshes, faults and good inputs.
const calls = [
  ["piecegen", ["p.txt"], { "p.txt": pieces }],
  ["diamondgen", ["s.txt", "d.txt"], { "s.txt": sizes, "d.txt": tromino }],
  ["boardgen", ["b.txt"], { "b.txt": read("boardgen/sizes_8_by_6.txt") }],
  ["traygen", ["t.txt"], { "t.txt": tray }],
  ["polymesh", ["pieces", "p.txt", "-o", "p.stl", "--labels", "top"], { "p.txt": pieces }],
  ["polysolve", ["p.txt", "--print", "2"], { "p.txt": read("polysolve/tetrominoes.txt") }],
  ["meshes", ["diamond", "s.txt", "d.txt", "--smooth"], { "s.txt": sizes, "d.txt": tromino }],
  ["piecegen", ["missing.txt"], {}],
  ["polymesh", ["pieces", "p.txt", "-o", "p.3mf"], { "p.txt": pieces }],
  ["polysolve", ["p.txt"], { "p.txt": read("polysolve/sixty_five_pieces.txt") }],
  ["piecegen", ["p.txt"], { "p.txt": read("piecegen/missing_ztop.txt") }],
  ["diamondgen", ["s.txt"], { "s.txt": sizes }],
  ["boardgen", ["b.txt"], { "b.txt": read("boardgen/sizes_no_boardfloor.txt") }],
  ["traygen", ["t.txt", "u.txt"], {}],
  ["polymesh", ["tray", "t.txt", "-o", "t.stl"], { "t.txt": tray }],
  ["polymesh", ["tray", "t.txt", "-o", "t.stl"], { "t.txt": read("traygen/all_empty.txt") }],
  ["polymesh", ["board", "--fast"], {}],
  [
    "polysolve",
    ["p.txt", "r.txt"],
    { "p.txt": read("polysolve/pentominoes.txt"), "r.txt": read("polysolve/rect_4x5.txt") },
  ],
  ["meshes", ["pieces", "missing.txt"], {}],
];

// A call's result as one comparable text.
function outcome([program, args, files]) {
  const decoder = new TextDecoder();
  if (program === "meshes") {
    const result = engine.meshes(args, files);
    const sizes = result.solids.map((s) => `${s.name}:${s.positions.length}:${s.triangles.length}`);
    return `${result.status}|${decoder.decode(result.stderr)}|${sizes.join(",")}`;
  }
  const result = engine.run(program, args, files);
  const written = Object.entries(result.files).map(([name, bytes]) => `${name}:${bytes.length}`);
  return `${result.status}|${decoder.decode(result.stdout)}|${decoder.decode(result.stderr)}|` + written.join(",");
}

// V8 gives back some of its heap (compiled code, type feedback) only over several
// collections, so the JavaScript heap is the least of a few.
function measure() {
  let javascript = Infinity;
  for (let i = 0; i < 5; ++i) {
    globalThis.gc?.();
    javascript = Math.min(javascript, process.memoryUsage().heapUsed);
  }
  return { ...engine.memory(), javascript };
}

let passed = 0,
  failed = 0;
const first = [];
let afterTen = null,
  afterThousand = null;
for (let i = 0; i < 2000; ++i) {
  const call = calls[i % calls.length];
  const result = outcome(call);
  if (i < calls.length) {
    first.push(result);
  } else if (result !== first[i % calls.length]) {
    ++failed;
    console.log(`FAILED: call ${i + 1} (${call[0]} ${call[1].join(" ")}) gave another result`);
    break;
  }
  if (i + 1 === 10) afterTen = measure();
  if (i + 1 === 1000) afterThousand = measure();
}
const afterTwoThousand = measure();
function compare(what, before, after, calls) {
  const ratio = after[what] / before[what];
  console.log(
    `${what}: ${before[what]} bytes after ${calls[0]} calls, ${after[what]} after ` +
      `${calls[1]} (${(100 * (ratio - 1)).toFixed(1)} %)`,
  );
  if (ratio <= 1.1) ++passed;
  else {
    ++failed;
    console.log(`FAILED: ${what} grew by more than 10 %`);
  }
}
compare("heapInUse", afterTen, afterThousand, [10, "1,000"]);
compare("memory", afterTen, afterThousand, [10, "1,000"]);
console.log(`javascript: ${afterTen.javascript} bytes after 10 calls`);
compare("javascript", afterThousand, afterTwoThousand, ["1,000", "2,000"]);
finish(passed, failed);
