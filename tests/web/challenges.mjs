// polychallenge in workers (makeChallenges in engine.js) against the native program: every
// golden case of polychallenge, as it is and with its cards added, on 1 and 3 workers and in
// batches of 1 and 8 tries, must give the native status, output and card files; the listing
// of each result must point at its challenges' two drawing blocks and name the pieces that
// the challenge's line names. A cancelled run rejects with an AbortError.
//
//   node challenges.mjs SITE_DIR NATIVE_BIN_DIR GOLDEN_DIR
import fs from "node:fs";
import path from "node:path";

import { difference, finish, loadEngine, runNative } from "./web_support.mjs";

const goldenDir = process.argv[4];
const inputs = path.join(goldenDir, "inputs");
const { makeChallenges } = await loadEngine();
const decoder = new TextDecoder();

let passed = 0,
  failed = 0;
function check(what, ok, detail = "") {
  if (ok) ++passed;
  else {
    ++failed;
    console.log(`FAILED: ${what}${detail ? `\n${detail}` : ""}`);
  }
}

// The challenges' lines and blocks of native output, read here with the test's own pattern.
function nativeChallenges(stdout) {
  const pattern =
    /^Challenge \d+: level (\d+), \d+ pieces? to place:((?: \S)*)\n(start2d[^\n]*\n[\s\S]*?end2d\n)Solution \d+:\n(start2d[^\n]*\n[\s\S]*?end2d\n)/gm;
  return [...decoder.decode(stdout).matchAll(pattern)].map((m) => ({
    level: Number(m[1]),
    toPlace: m[2].trim().split(" ").filter(Boolean),
    board: m[3],
    solution: m[4],
  }));
}

async function compare(label, args, files, workers, batch) {
  const native = runNative("polychallenge", args, files);
  const web = await makeChallenges(args, files, { workers, batch });
  const what = `${label} on ${workers} workers in batches of ${batch}: polychallenge ${args.join(" ")}`;
  check(what, !difference(native, web), difference(native, web) ?? "");
  if (native.status === 0 && web.challenges) {
    const header = decoder.decode(native.stdout).split("\n").slice(0, 2).join("\n") + "\n";
    check(`${what}: the listing`, JSON.stringify(web.challenges) === JSON.stringify(nativeChallenges(native.stdout)));
    check(`${what}: the header`, web.header === header, `${JSON.stringify(web.header)}, not ${JSON.stringify(header)}`);
  }
}

let cases = 0;
for (const line of fs.readFileSync(path.join(goldenDir, "cases.txt"), "utf8").split("\n")) {
  const [name, , program, argv0, ...args] = line.trim().split(/\s+/);
  if (program !== "polychallenge" || argv0 === "-" || line.startsWith("#")) continue;
  const files = {};
  for (const arg of args) {
    const full = path.join(inputs, arg);
    if (fs.existsSync(full) && fs.statSync(full).isFile()) files[arg] = fs.readFileSync(full);
  }
  const withCards =
    args.includes("--cards") || args.includes("--subsets") ? [args] : [args, [...args, "--cards", "c.svg"]];
  for (const more of withCards) {
    for (const [workers, batch] of [
      [1, 8],
      [3, 1],
    ]) {
      await compare(name, more, files, workers, batch);
    }
  }
  ++cases;
}
check("the golden cases of polychallenge were found", cases > 20, `${cases} found`);

// A run of many challenges, cancelled at its first progress.
{
  const files = { "p.txt": fs.readFileSync(path.join(inputs, "polysolve/pentominoes.txt")) };
  const controller = new AbortController();
  let outcome;
  try {
    await makeChallenges(["p.txt", "--count", "5000"], files, {
      workers: 2,
      signal: controller.signal,
      onProgress: () => controller.abort(),
    });
    outcome = "the run ended by itself";
  } catch (error) {
    outcome = error.name;
  }
  check("a cancelled run rejects with an AbortError", outcome === "AbortError", outcome);
}
finish(passed, failed);
