// The engine against the native programs: every golden case of the eight programs (polymesh's
// that succeed also at 3, 5, 6, 8, 16 and 40 segments), and a seeded set of random drawings
// and settings for each, run both ways. Status, standard output,
// standard error and every written file must be equal byte for byte.
//
//   node differential.mjs SITE_DIR NATIVE_BIN_DIR GOLDEN_DIR [RANDOM_CASES]
import fs from "node:fs";
import path from "node:path";

import { difference, finish, loadEngine, runNative } from "./web_support.mjs";

const goldenDir = process.argv[4];
const randomCases = Number(process.argv[5] ?? 40);
const { Engine } = await loadEngine();
const engine = await Engine.create();
const programs = ["piecegen", "diamondgen", "boardgen", "traygen", "polymesh", "polysolve", "polychallenge", "cubegen"];

// What the browser lacks: an option that needs it ends the engine's run with status 1 and a
// message that says so, whatever the native run does.
const browserLacks = [{ option: "--font", message: /^error: --font .*: fonts from files are not available here/ }];

function refusal(args, web) {
  const lack = browserLacks.find(({ option }) => args.includes(option));
  if (!lack) return undefined;
  const stderr = new TextDecoder().decode(web.stderr);
  if (web.status === 1 && lack.message.test(stderr) && Object.keys(web.files).length === 0) {
    return null;
  }
  return `${lack.option} must be refused in the engine, but it ended with status ${web.status}: ${stderr}`;
}

// To an engine run nothing exists outside its folder: a case that names an absolute path (a
// device of the golden cases) is held against the native run on a file of that name that is
// not there, with the name put back into its output.
function nativeOf(program, args, files) {
  if (!args.some((arg) => arg.startsWith("/"))) return runNative(program, args, files);
  const absent = (arg) => (arg.startsWith("/") ? `absent${arg}` : arg);
  const native = runNative(program, args.map(absent), files);
  const encoder = new TextEncoder(),
    decoder = new TextDecoder();
  const named = (bytes) => encoder.encode(decoder.decode(bytes).replaceAll("absent/", "/"));
  return { ...native, stdout: named(native.stdout), stderr: named(native.stderr) };
}

let passed = 0,
  failed = 0;
const statuses = {}; // program: { status: cases }, shown at the end
function check(label, program, args, files) {
  const native = nativeOf(program, args, files);
  const web = engine.run(program, args, files);
  statuses[program] ??= {};
  statuses[program][native.status] = (statuses[program][native.status] ?? 0) + 1;
  const refused = refusal(args, web);
  const why = refused === undefined ? difference(native, web) : refused;
  if (why) {
    ++failed;
    console.log(`FAILED ${label}: ${program} ${args.join(" ")}\n${why}`);
  } else {
    ++passed;
  }
}

// The engine's 3MF files store their zip entries where the native ones compress them: a print
// file of the golden cases is written as STL in both runs, which keeps each case's path
// through the program (tests/web/threemf.mjs holds the 3MF files against each other).
function asStl(args) {
  return args.map((arg) => arg.replace(/\.3mf$/i, ".stl"));
}

function goldenCases() {
  const inputs = path.join(goldenDir, "inputs");
  const cases = [];
  for (const line of fs.readFileSync(path.join(goldenDir, "cases.txt"), "utf8").split("\n")) {
    if (/^\s*(#|$)/.test(line)) continue;
    const [name, status, program, argv0, ...given] = line.trim().split(/\s+/);
    // Inputs from outside the inputs folder (../../../examples/...) are handed over inside the
    // run's own folder: neither run may reach out of it.
    const args = given.map((arg) => arg.replaceAll("../", ""));
    // A run without even a name cannot be started through the engine, whose runs all carry
    // their program's name; an input that is a folder cannot be handed to it.
    if (!programs.includes(program) || argv0 === "-") continue;
    const files = {};
    let folderInput = false;
    for (const [i, arg] of args.entries()) {
      const full = path.join(inputs, given[i]);
      if (!fs.existsSync(full)) continue;
      if (fs.statSync(full).isDirectory()) folderInput = true;
      else files[arg] = fs.readFileSync(full);
    }
    if (folderInput) continue;
    cases.push({ name, program, args: asStl(args), files });
    // polymesh's solids at facet counts where the curves' corners fall on the axes and where
    // they do not: the coordinates and normals that sin and cos give near zero.
    if (program === "polymesh" && status === "0") {
      for (const segments of facetCounts) {
        cases.push({
          name: `${name} at ${segments} segments`,
          program,
          args: withSegments(asStl(args), segments),
          files,
        });
      }
    }
  }
  return cases;
}

const facetCounts = [3, 5, 6, 8, 16, 40];

// args with --segments N in place of any it gives.
function withSegments(args, segments) {
  const kept = [];
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--segments") ++i;
    else if (!args[i].startsWith("--segments=")) kept.push(args[i]);
  }
  return [...kept, "--segments", String(segments)];
}

// A small seeded generator (mulberry32), so that every run tries the same cases.
function randomSource(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    below: (n) => Math.floor(next() * n),
    pick: (list) => list[Math.floor(next() * list.length)],
    chance: (p) => next() < p,
  };
}

// A rectangle cut into random pieces grown cell by cell, drawn one letter a piece; some cells
// are left empty when holes are asked for.
function randomDrawing(random, width, height, { holes = false, largest = 5 } = {}) {
  const owner = Array.from({ length: height }, () => Array(width).fill(-1));
  let pieces = 0;
  for (let r = 0; r < height; ++r) {
    for (let c = 0; c < width; ++c) {
      if (owner[r][c] >= 0) continue;
      if (holes && random.chance(0.15)) {
        owner[r][c] = -2;
        continue;
      }
      const piece = pieces++;
      const cells = [[r, c]];
      owner[r][c] = piece;
      const size = 1 + random.below(largest);
      while (cells.length < size) {
        const [fr, fc] = random.pick(cells);
        const [dr, dc] = random.pick([
          [0, 1],
          [1, 0],
          [0, -1],
          [-1, 0],
        ]);
        const nr = fr + dr,
          nc = fc + dc;
        if (nr < 0 || nc < 0 || nr >= height || nc >= width || owner[nr][nc] !== -1) break;
        owner[nr][nc] = piece;
        cells.push([nr, nc]);
      }
    }
  }
  const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const used = Math.min(pieces, letters.length);
  const definitions = [".=0"];
  for (let i = 0; i < used; ++i) definitions.push(`${letters[i]}=${i + 1}`);
  const rows = owner.map((row) => row.map((p) => (p < 0 ? "." : letters[p % letters.length])).join(""));
  return `start2d ${definitions.join(" ")}\n${rows.join("\n")}\nend2d\n`;
}

function decimal(random, low, high, decimals = 2) {
  return (low + random.below(Math.round((high - low) * 10 ** decimals) + 1) / 10 ** decimals).toFixed(decimals);
}

function pieceSettings(random) {
  const top = decimal(random, 2, 12, 1);
  const settings = [
    `PolyminoType=${random.below(10)}`,
    `PolyminoSquareSize=${random.pick(["10", "7.5", "12.25", "4", "20"])}`,
    `PolyminoZTop=${top}`,
    `PolyminoZBottom=${random.chance(0.8) ? "0" : decimal(random, 0, 1.5, 1)}`,
  ];
  // Now and then a setting left out or malformed, for the messages.
  if (random.chance(0.08)) settings.splice(random.below(settings.length), 1);
  if (random.chance(0.05)) settings[0] = "PolyminoType= x";
  return settings.join("\n") + "\n";
}

function traySettings(random) {
  return (
    [
      `TrayWall=${decimal(random, 0.8, 4, 1)}`,
      `TrayFloor=${decimal(random, 0.5, 3, 1)}`,
      `TrayDepth=${decimal(random, 1, 8, 1)}`,
      `TrayGap=${decimal(random, 0, 0.6, 2)}`,
    ].join("\n") + "\n"
  );
}

function diamondSizes(random) {
  return (
    [
      `HG=${decimal(random, 0, 0.3, 2)}`,
      `SIZE=${random.pick(["10.000", "8", "12.5"])}`,
      `EDGE=${decimal(random, 0.5, 2.5, 2)}`,
      `IBH=${decimal(random, 2, 6, 1)}`,
      `TBH=${decimal(random, 1, 3, 2)}`,
    ].join("\n") + "\n"
  );
}

function boardSizes(random) {
  return (
    diamondSizes(random) +
    `BOARDX=${1 + random.below(8)}\nBOARDY=${1 + random.below(8)}\n` +
    `BOARDFLOOR=${decimal(random, 0.5, 3, 2)}\n`
  );
}

function diamondDrawing(random) {
  const width = 1 + random.below(4),
    height = 1 + random.below(4);
  const rows = [];
  for (let r = 0; r < height; ++r) {
    let row = "";
    for (let c = 0; c < width; ++c) row += random.chance(0.7) ? "#" : ".";
    rows.push(row);
  }
  return `start2d #=1 .=0\n${rows.join("\n")}\nend2d\n`;
}

// A polycube drawing of a few layers of A, B and empty cells; now and then a layer drawn
// narrower, for the message.
function randomPolycubes(random) {
  const layers = 1 + random.below(3),
    width = 1 + random.below(4),
    depth = 1 + random.below(3);
  let text =
    `PolyminoType=${random.pick([0, 1, -1, 5, 2])}\n` +
    `PolyminoSquareSize=${random.pick(["10", "7.5", "12.25"])}\nPolycubeLayers=${layers}\n`;
  for (let z = 0; z < layers; ++z) {
    const rows = [];
    const w = random.chance(0.05) ? width + 1 : width;
    for (let r = 0; r < depth; ++r) {
      let row = "";
      for (let c = 0; c < w; ++c) row += random.pick(["A", "B", ".", "A"]);
      rows.push(row);
    }
    text += `start2d A=1 B=2 .=0\n${rows.join("\n")}\nend2d\n`;
  }
  return text;
}

function randomCase(program, random) {
  const size = () => 1 + random.below(5);
  switch (program) {
    case "piecegen":
      return {
        args: ["p.txt"],
        files: {
          "p.txt": pieceSettings(random) + randomDrawing(random, size(), size(), { holes: random.chance(0.5) }),
        },
      };
    case "traygen":
      return {
        args: ["t.txt"],
        files: {
          "t.txt":
            pieceSettings(random) +
            traySettings(random) +
            randomDrawing(random, size(), size(), { holes: random.chance(0.5) }),
        },
      };
    case "diamondgen": {
      const args = ["sizes.txt", "d.txt"];
      if (random.chance(0.5)) args.push("SmoothDiamond");
      return { args, files: { "sizes.txt": diamondSizes(random), "d.txt": diamondDrawing(random) } };
    }
    case "boardgen":
      return { args: ["sizes.txt"], files: { "sizes.txt": boardSizes(random) } };
    case "polymesh": {
      const options = ["-o", "out.stl", "--segments", String(random.pick([8, 12, 40, 7]))];
      if (random.chance(0.3)) options.push("--assembled");
      if (random.chance(0.3)) options.push("--spacing", decimal(random, 0, 10, 1));
      if (random.chance(0.2)) options.push("--bed", `${random.below(300)},${random.below(300)}`);
      const command = random.pick(["pieces", "pieces", "tray", "diamond", "board"]);
      if (command === "pieces" && random.chance(0.4)) {
        options.push("--labels", random.pick(["top", "bottom"]));
        if (random.chance(0.5)) options.push("--label-depth", decimal(random, 0.2, 1.5, 1));
      }
      if (command === "pieces" || command === "tray") {
        const text =
          pieceSettings(random) +
          (command === "tray" ? traySettings(random) : "") +
          randomDrawing(random, size(), size(), { holes: random.chance(0.5) });
        return { args: [command, "p.txt", ...options], files: { "p.txt": text } };
      }
      if (command === "diamond") {
        if (random.chance(0.5)) options.push("--smooth");
        return {
          args: ["diamond", "sizes.txt", "d.txt", ...options],
          files: { "sizes.txt": diamondSizes(random), "d.txt": diamondDrawing(random) },
        };
      }
      return { args: ["board", "sizes.txt", ...options], files: { "sizes.txt": boardSizes(random) } };
    }
    case "polysolve": {
      const width = 2 + random.below(4),
        height = 2 + random.below(3);
      const args = ["p.txt"];
      if (random.chance(0.3)) args.push("--one-sided");
      if (random.chance(0.6)) args.push("--print", String(random.below(4)));
      return { args, files: { "p.txt": randomDrawing(random, width, height, { largest: 4 }) } };
    }
    case "polychallenge": {
      const width = 2 + random.below(4),
        height = 2 + random.below(3);
      const args = ["p.txt", "--count", String(1 + random.below(4)), "--seed", String(random.below(100))];
      if (random.chance(0.3)) args.push("--one-sided");
      if (random.chance(0.3)) args.splice(1, 4, "--subsets", String(1 + random.below(3)));
      return { args, files: { "p.txt": randomDrawing(random, width, height, { largest: 4 }) } };
    }
    case "cubegen":
      return { args: ["c.txt"], files: { "c.txt": randomPolycubes(random) } };
  }
  throw new Error(program);
}

for (const c of goldenCases()) check(`golden ${c.name}`, c.program, c.args, c.files);
for (const program of programs) {
  const random = randomSource(20261225 + programs.indexOf(program));
  for (let i = 0; i < randomCases; ++i) {
    const c = randomCase(program, random);
    check(`random ${program} ${i}`, program, c.args, c.files);
  }
}
for (const [program, counts] of Object.entries(statuses)) {
  console.log(
    `${program}: ${Object.entries(counts)
      .map(([s, n]) => `${n} with status ${s}`)
      .join(", ")}`,
  );
}
finish(passed, failed);
