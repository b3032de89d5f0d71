// The 3MF that polymesh writes in the engine against the native program's of the same command
// line (threemf_compare): the same model text byte for byte, and the same objects, names,
// unit, vertices and triangles read back with lib3mf. The engine stores its zip entries where
// the native program compresses them. With --slice, PrusaSlicer also reads and slices the
// engine's files, and must repair nothing (tests/slice/slice_case.sh).
//
//   node threemf.mjs SITE_DIR NATIVE_BIN_DIR INPUTS_DIR [--slice SLICE_SCRIPT]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

import { binDir, finish, loadEngine, nativeProgram, scratchFolder } from "./web_support.mjs";

const [inputsDir, sliceFlag, sliceScript] = process.argv.slice(4);
const { run } = await loadEngine();

// Names with characters that XML must escape, a piece named by its value, every command.
const cases = [
  { name: "pentominoes", args: ["pieces", "p.txt"], files: { "p.txt": "polysolve/pentominoes.txt" } },
  {
    name: "escaped_names",
    args: ["pieces", "p.txt", "--segments", "12"],
    files: {
      "p.txt":
        "PolyminoType=7\nPolyminoSquareSize=10\nPolyminoZTop=6\nPolyminoZBottom=0\n" +
        "start2d &=1 <=2 \"=3 '=4 >=5 .=0 \n&&<\n\"'>\n..>\nend2d\n",
    },
  },
  {
    name: "diamond_smooth",
    args: ["diamond", "s.txt", "d.txt", "--smooth"],
    files: { "s.txt": "diamondgen/sizes.txt", "d.txt": "diamondgen/l_tromino.txt" },
  },
  { name: "board", args: ["board", "s.txt"], files: { "s.txt": "boardgen/sizes_8_by_6.txt" } },
  { name: "tray", args: ["tray", "t.txt", "--assembled"], files: { "t.txt": "traygen/rectangle.txt" } },
];

let passed = 0,
  failed = 0;
const work = scratchFolder("threemf");
for (const c of cases) {
  const files = {};
  for (const [name, source] of Object.entries(c.files)) {
    files[name] = source.includes("\n") ? source : fs.readFileSync(path.join(inputsDir, source));
    fs.writeFileSync(path.join(work, name), files[name]);
  }
  const result = await run("polymesh", [...c.args, "-o", "out.3mf"], files);
  if (result.status !== 0) {
    console.log(`FAILED ${c.name}: status ${result.status}: ${new TextDecoder().decode(result.stderr)}`);
    ++failed;
    continue;
  }
  const ours = path.join(work, `${c.name}.engine.3mf`),
    theirs = path.join(work, `${c.name}.3mf`);
  fs.writeFileSync(ours, result.files["out.3mf"]);
  const native = spawnSync(nativeProgram("polymesh"), [...c.args, "-o", theirs], { cwd: work });
  const compared = spawnSync(path.join(binDir, "tests/web/threemf_compare"), [theirs, ours], { encoding: "utf8" });
  console.log(`${c.name}: ${compared.stdout.trim()}`);
  let ok = native.status === 0 && compared.status === 0;
  if (ok && sliceFlag === "--slice") {
    const objects = /(\d+) objects/.exec(compared.stdout)[1];
    const sliced = spawnSync("sh", [sliceScript, path.join(work, `${c.name}.slice`), objects, ours], {
      encoding: "utf8",
    });
    console.log(sliced.stdout.trim());
    if (sliced.status === 77) process.exit(77);
    ok = sliced.status === 0;
  }
  if (ok) ++passed;
  else {
    ++failed;
    console.log(`FAILED ${c.name}: polymesh status ${native.status}, ${native.stderr}`);
  }
}
fs.rmSync(work, { recursive: true, force: true });
finish(passed, failed);
