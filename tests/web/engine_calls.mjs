// The engine's calls beside the programs' runs: what readSetting reports for the texts a form
// edits, agreeing with what piecegen itself reads; and calls that each leave the instance as
// they found it: invalid arguments refused with a TypeError before anything runs, arguments
// that reach out of the run's folder refused by the program, nothing left behind by any call.
//
//   node engine_calls.mjs SITE_DIR NATIVE_BIN_DIR GOLDEN_INPUTS_DIR
import fs from "node:fs";
import path from "node:path";

import { difference, finish, loadEngine, runNative } from "./web_support.mjs";

const { Engine } = await loadEngine();
const engine = await Engine.create();
const decoder = new TextDecoder();
let passed = 0,
  failed = 0;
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
    check(
      `readSetting ${JSON.stringify(text)}: ${key}`,
      place[key] === value,
      `${JSON.stringify(place[key])}, not ${JSON.stringify(value)}`,
    );
  }
  const model = engine.run("piecegen", ["p.txt"], { "p.txt": text + sizes + drawing });
  const line = /^\/\/PolyminoType=(-?\d+)$/m.exec(decoder.decode(model.stdout));
  check(
    `piecegen on ${JSON.stringify(text)}`,
    written === null
      ? model.status === 1
      : model.status === 0 && Number(line?.[1]) === written && place.value === written,
  );
}
const decimal = engine.readSetting(new TextEncoder().encode("HG= .25;\n"), "HG");
check(
  "readSetting of a decimal in bytes",
  decimal.readable && decimal.value === 0.25 && decimal.valueEnd === 7 && decimal.lineEnd === 8,
  JSON.stringify(decimal),
);
for (const [text, name] of [
  ["x", ""],
  ["x", 3],
  [3, "HG"],
  [null, "HG"],
]) {
  let error = null;
  try {
    engine.readSetting(text, name);
  } catch (e) {
    error = e;
  }
  check(
    `readSetting(${JSON.stringify(text)}, ${JSON.stringify(name)}) throws a TypeError`,
    error instanceof TypeError && /readSetting: (name|text)/.test(error.message),
    String(error),
  );
}

// ---- readDrawing of texts without a drawing block ----
// readDrawing answers status 3, with nothing else to say, where piecegen finds no block, and
// reads the block where piecegen finds one; a start2d without an end2d after it is a problem
// for the designer to show (piecegen says it finds no block there).
const noBlock = "no start2d / end2d tags in file";
const blockCases = [
  ["A text of settings alone.\nTrayWall=2\n", 3],
  ["", 3],
  ["start2d and end2d named in a sentence\n", 1],
  ["the end2d before\nstart2d A=1\nA\n", 1],
  ["PolyminoType=2\nstart2d A=1\nA\nend2d\n", 0],
];
for (const [text, status] of blockCases) {
  const reading = engine.readDrawing(text);
  const model = engine.run("piecegen", ["p.txt"], { "p.txt": "PolyminoType=2\n" + sizes + text });
  const found = !decoder.decode(model.stdout).includes(noBlock);
  check(`readDrawing ${JSON.stringify(text)}: status`, reading.status === status, `${reading.status}`);
  if (status !== 1) check(`readDrawing ${JSON.stringify(text)} against piecegen`, (status === 0) === found);
  if (status === 3) {
    check(
      `readDrawing ${JSON.stringify(text)}: nothing more`,
      reading.problem === undefined && reading.width === undefined && reading.stderr.length === 0,
    );
  }
}

// ---- calls that throw ----
const inputs = process.argv[4];
const pieces = fs.readFileSync(path.join(inputs, "piecegen/l_type5.txt"));
const good = ["piecegen", ["p.txt"], { "p.txt": pieces }];
// Each call on an engine, and the words its TypeError must hold: the argument it names.
const throwing = [
  [(e) => e.run("piecegen", ["a/"], { "a/": pieces }), 'files["a/"]'],
  [(e) => e.run("piecegen", [""], { "": pieces }), 'files[""]'],
  [(e) => e.run("piecegen", ["/dev"], { "/dev": pieces }), 'files["/dev"]'],
  [(e) => e.run("piecegen", ["../p.txt"], { "../p.txt": pieces }), 'files["../p.txt"]'],
  [(e) => e.run("piecegen", ["/tmp/p.txt"], { "/tmp/p.txt": pieces }), 'files["/tmp/p.txt"]'],
  [(e) => e.run("piecegen", ["."], { ".": pieces }), 'files["."]'],
  [(e) => e.run("piecegen", ["a/./p"], { "a/./p": pieces }), 'files["a/./p"]'],
  [(e) => e.run("piecegen", ["a//p"], { "a//p": pieces }), 'files["a//p"]'],
  [(e) => e.run("piecegen", ["a/b"], { a: pieces, "a/b": pieces }), 'files["a/b"] lies under'],
  [(e) => e.run("piecegen", ["p.txt"], { "p.txt": 5 }), 'files["p.txt"]'],
  [(e) => e.run("piecegen", ["p.txt"], { "p.txt": null }), 'files["p.txt"]'],
  [(e) => e.run("piecegen", "p.txt", { "p.txt": pieces }), "args"],
  [(e) => e.run("piecegen", [{}], { "p.txt": pieces }), "args[0]"],
  [(e) => e.run("piecegen", ["p\0.txt"], { "p.txt": pieces }), "args[0]"],
  [(e) => e.run("piecegen", ["p.txt"], null), "files"],
  [(e) => e.run("piecegen", ["p.txt"], [pieces]), "files"],
  [(e) => e.run("nogen", [], {}), "program"],
  [(e) => e.meshes("pieces p.txt", { "p.txt": pieces }), "meshes: args"],
  [(e) => e.meshes(["pieces", "a/"], { "a/": pieces }), 'meshes: files["a/"]'],
  [(e) => e.readDrawing(42), "readDrawing: text"],
  [(e) => e.pieceList(undefined), "pieceList: text"],
];
const first = engine.run(...good);
check("a good call natively and in the engine", difference(runNative(...good), first) === null);
for (let i = 0; i < 20; ++i) {
  const [call, named] = throwing[i % throwing.length];
  let error = null;
  try {
    call(engine);
  } catch (e) {
    error = e;
  }
  check(
    `throwing call ${i + 1} (${named})`,
    error instanceof TypeError && error.message.includes(named),
    String(error),
  );
}
check("a good call after 20 throwing ones", difference(first, engine.run(...good)) === null);

// ---- arguments that reach out of the run's folder ----
const tetrominoes = fs.readFileSync(path.join(inputs, "polysolve/tetrominoes.txt"));
const outside = [
  ["polymesh", ["pieces", "p.txt", "-o", "../out.stl"], { "p.txt": pieces }, "../out.stl"],
  ["polymesh", ["pieces", "p.txt", "-o", "/engine/out.stl"], { "p.txt": pieces }, "/engine/out.stl"],
  ["polymesh", ["pieces", "p.txt", "-o", "sub/../../out.stl"], { "p.txt": pieces }, "sub/../../out.stl"],
  ["polysolve", ["p.txt", "--print", "2", "--write", "/s-%d.txt"], { "p.txt": tetrominoes }, "/s-1.txt"],
  ["polysolve", ["p.txt", "--print", "2", "--write", "../s-%d.txt"], { "p.txt": tetrominoes }, "../s-1.txt"],
  ["piecegen", ["/engine/stdout"], {}, "/engine/stdout"],
  ["piecegen", ["../engine/stderr"], {}, "../engine/stderr"],
  ["traygen", ["/dev/zero"], {}, "/dev/zero"],
];
for (const [program, args, files, named] of outside) {
  const result = engine.run(program, args, files);
  const said = decoder.decode(result.stdout) + decoder.decode(result.stderr);
  check(
    `${program} ${args.join(" ")} is refused`,
    (result.status === 1 || result.status === 2) && said.includes(named) && Object.keys(result.files).length === 0,
    `status ${result.status}, files ${Object.keys(result.files)}, ${said}`,
  );
}
// Within the folder, a path through a folder of its own is fine.
const inside = engine.run("polymesh", ["pieces", "in/p.txt", "-o", "in/../out.stl"], { "in/p.txt": pieces });
check(
  "a path that stays in the run's folder",
  inside.status === 0 && Object.keys(inside.files).join() === "out.stl",
  decoder.decode(inside.stderr),
);

// ---- nothing left behind ----
// Every path of the file system but the kernel's views, with each file's size.
function tree(FS, folder = "/", found = []) {
  for (const name of FS.readdir(folder)) {
    const full = folder === "/" ? `/${name}` : `${folder}/${name}`;
    if (name === "." || name === ".." || full === "/proc") continue;
    const stat = FS.lstat(full);
    found.push(`${full}:${FS.isDir(stat.mode) ? "dir" : stat.size}`);
    if (FS.isDir(stat.mode)) tree(FS, full, found);
  }
  return found.sort();
}
const fresh = await Engine.create();
const before = tree(fresh.FS);
const table = [
  () => fresh.run(...good),
  () =>
    fresh.run("polysolve", ["p.txt", "--print", "2", "--write", "s/s-%d.txt"], { "p.txt": tetrominoes, "s/keep": "" }),
  () => fresh.meshes(["pieces", "p.txt"], { "p.txt": pieces }),
  () => fresh.readDrawing(pieces),
  () => fresh.pieceList(pieces),
  () => fresh.readSetting(pieces, "PolyminoType"),
  ...outside.map(
    ([program, args, files]) =>
      () =>
        fresh.run(program, args, files),
  ),
  ...throwing.map(
    ([call]) =>
      () =>
        call(fresh),
  ),
  () => fresh.run("piecegen", ["a/"], { "a/": pieces }),
  () => fresh.run("piecegen", ["p.txt"], { "p.txt": pieces, "q/r.txt": 7 }),
];
for (const call of table) {
  try {
    call();
  } catch {
    // The throwing ones are checked above; here only what they leave counts.
  }
}
const after = tree(fresh.FS);
check(
  "the file system after a table of calls is as before",
  JSON.stringify(before) === JSON.stringify(after),
  `before ${before.join(" ")}\nafter ${after.join(" ")}`,
);

finish(passed, failed);
