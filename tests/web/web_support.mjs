// What the web tests share: finding the built site, the native programs, and running one case
// both ways.
//
// Each test is started as `node TEST.mjs SITE_DIR NATIVE_BIN_DIR [...]`. Where the site was not
// built (no emscripten or no node modules here), the test is skipped with status 77, except
// under CI (CI set in the environment), where it fails.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";

export const [siteDir, binDir] = process.argv.slice(2);

export async function loadEngine() {
  const engine = path.join(siteDir ?? "", "engine.js");
  if (!siteDir || !fs.existsSync(engine)) {
    const why = `the web site was not built (${engine} is missing): it needs emscripten and ` + "`npm ci` in web/";
    if (process.env.CI) {
      console.log(`FAILED: ${why}; under CI the web tests must run`);
      process.exit(1);
    }
    console.log(`${why}; skipped`);
    process.exit(77);
  }
  return import(pathToFileURL(engine).href);
}

export function nativeProgram(name) {
  const subfolder = {
    piecegen: "piecegen",
    diamondgen: "diamondgen",
    boardgen: "boardgen",
    traygen: "traygen",
    polymesh: "polymesh",
    polysolve: "polysolve",
    polychallenge: "polychallenge",
    cubegen: "cubegen",
  }[name];
  return path.resolve(binDir, subfolder, name);
}

// A fresh folder of its own for one native run.
export function scratchFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `web-${prefix}-`));
}

// Every regular file under folder, by its path relative to it.
function filesUnder(folder, base = folder, found = new Map()) {
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) filesUnder(full, base, found);
    else if (entry.isFile()) found.set(path.relative(base, full), fs.readFileSync(full));
  }
  return found;
}

// Runs the native program as engine.run would: its bare name as argv[0], in a folder holding
// just the input files, and reports the files it wrote there.
export function runNative(program, args, files) {
  const folder = scratchFolder(program);
  try {
    for (const [name, content] of Object.entries(files)) {
      if (path.relative(folder, path.join(folder, name)).startsWith("..")) {
        throw new Error(`an input outside the run's folder: ${name}`);
      }
      fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
      fs.writeFileSync(path.join(folder, name), content);
    }
    const before = filesUnder(folder);
    const child = spawnSync(nativeProgram(program), args, {
      cwd: folder,
      argv0: program,
      maxBuffer: 1 << 30,
      stdio: ["ignore", "pipe", "pipe"],
    });
    if (child.error) throw child.error;
    const written = {};
    for (const [name, bytes] of filesUnder(folder)) {
      const input = before.get(name);
      if (!input || !input.equals(bytes)) written[name] = new Uint8Array(bytes);
    }
    return {
      status: child.status ?? 128 + os.constants.signals[child.signal],
      stdout: new Uint8Array(child.stdout),
      stderr: new Uint8Array(child.stderr),
      files: written,
    };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

function sameBytes(a, b) {
  return a.length === b.length && Buffer.from(a).equals(Buffer.from(b));
}

// The C library's texts for the errors that a run can meet on its files: a message that quotes
// one may quote another in the engine, whose file system is not the kernel's.
const errorTexts = [
  "No such file or directory",
  "Permission denied",
  "Not a directory",
  "Is a directory",
  "No space left on device",
  "Read-only file system",
  "File exists",
  "Invalid argument",
  "Input/output error",
  "Too many open files",
  "Bad file descriptor",
];
const errorText = new RegExp(`: (${errorTexts.join("|")})$`, "gm");
function withoutErrorTexts(bytes) {
  return new TextDecoder().decode(bytes).replace(errorText, ": <error text>");
}

// Where the two results part, in words, or null when they are equal byte for byte (but for the
// C library's error texts in messages, unless exact).
export function difference(native, web, { exact = false } = {}) {
  if (native.status !== web.status) return `status ${native.status} natively, ${web.status} in the engine`;
  for (const stream of ["stdout", "stderr"]) {
    if (
      !sameBytes(native[stream], web[stream]) &&
      (exact || withoutErrorTexts(native[stream]) !== withoutErrorTexts(web[stream]))
    ) {
      const decoder = new TextDecoder();
      return (
        `${stream} differs:\n--- native\n${decoder.decode(native[stream]).slice(0, 2000)}` +
        `\n--- engine\n${decoder.decode(web[stream]).slice(0, 2000)}`
      );
    }
  }
  const names = [...new Set([...Object.keys(native.files), ...Object.keys(web.files)])].sort();
  for (const name of names) {
    if (!native.files[name]) return `the engine wrote ${name}, the native program did not`;
    if (!web.files[name]) return `the native program wrote ${name}, the engine did not`;
    if (!sameBytes(native.files[name], web.files[name])) return `${name} differs`;
  }
  return null;
}

// The closing line that CTest's log shows, and the status.
export function finish(passed, failed) {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}
