// The puzzle programs in the browser and in Node: the same C++ code as the command line,
// compiled to WebAssembly (engine.wasm), run on an in-memory file system.
//
//   import { run, meshes, solve, readDrawing, readSetting, editLayers } from "./engine.js";
//   const result = await run("piecegen", ["pieces.txt"], { "pieces.txt": text });
//   // result: { status, stdout, stderr, files }: stdout and stderr as Uint8Array, files as
//   // { name: Uint8Array } for every file that the run wrote
//
// Each call is one whole run of the program from a clean state; a fault that ends the run
// (a message, then status 1) ends that call alone.
import createEngineCore from "./engine_core.mjs";

/**
 * The engine's results, for the page's and the tests' type checks.
 * @typedef {{ status: number, stdout: Uint8Array, stderr: Uint8Array, files: { [name: string]: Uint8Array } }} RunResult
 * @typedef {{ name: string, positions: Float32Array, triangles: Uint32Array }} Solid
 * @typedef {{ status: number, stdout: Uint8Array, stderr: Uint8Array, solids: Solid[] }} MeshResult
 * @typedef {{ workers?: number, shares?: number, onProgress?: (p: { solutions: number, done: number }) => void,
 *             signal?: AbortSignal }} SolveOptions
 */

const inNode = typeof process === "object" && typeof process.versions?.node === "string";
const programs = ["piecegen", "diamondgen", "boardgen", "traygen", "polymesh", "polysolve", "polychallenge", "cubegen"];
const workFolder = "/run";
const encoder = new TextEncoder();
const decoder = new TextDecoder();
// The kinds of problem that readDrawing tells, by the engine's number.
const problemKinds = [
  "",
  "not-text",
  "no-end",
  "no-definitions",
  "too-tall",
  "too-wide",
  "unequal-width",
  "undefined",
  "layers",
];

// Why a setting's value does not read, by the engine's number: the programs' messages "%c
// should be a digit", "%c should be a digit or a dot" and "number out of range".
const settingFaults = ["", "not-digit", "not-digit-or-dot", "out-of-range"];

let compiledModule = null;

// The compiled engine.wasm, compiled once per thread (a worker is handed its parent's).
export function compiledEngine() {
  compiledModule ??= (async () => {
    const url = new URL("./engine.wasm", import.meta.url);
    if (inNode) {
      const { readFile } = await import("node:fs/promises");
      return WebAssembly.compile(await readFile(url));
    }
    const response = fetch(url);
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return WebAssembly.compile(await (await response).arrayBuffer());
  })();
  return compiledModule;
}

// content as bytes; what names it in the message when it is neither text nor bytes.
function bytesOf(content, what = "a file's content") {
  if (content instanceof Uint8Array) return content;
  if (typeof content === "string") return encoder.encode(content);
  if (content instanceof ArrayBuffer) return new Uint8Array(content);
  throw new TypeError(`${what} must be a string or a Uint8Array`);
}

// One instance of the engine: its own memory and file system. Its calls run one at a time and
// block the thread they run on; solve() spreads a search over workers instead.
export class Engine {
  static async create(module) {
    const compiled = module ?? (await compiledEngine());
    const core = await createEngineCore({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
        return {};
      },
      print() {},
      printErr() {},
    });
    return new Engine(core);
  }

  // While a program runs, every path it looks up must lie in its run's folder: to the run,
  // nothing exists outside it (an absolute path, a way out with ".."), and the program says so
  // in its own words, as of any file that is not there.
  #confined = false;

  constructor(core) {
    this.core = core;
    const FS = (this.FS = core.FS);
    FS.mkdir("/engine");
    FS.writeFile("/engine/stdout", new Uint8Array(0));
    FS.writeFile("/engine/stderr", new Uint8Array(0));
    const lookupPath = FS.lookupPath;
    FS.lookupPath = (path, options) => {
      if (this.#confined && !insideWorkFolder(FS.cwd(), path)) {
        throw new FS.ErrnoError(noSuchFile);
      }
      return lookupPath(path, options);
    };
  }

  // Runs program with args (the arguments after its name) on the given input files. Throws a
  // TypeError, before anything runs, for a program that is not one of the eight, args that are
  // not an array of strings, and files that are not an object of relative names (no "." or
  // ".." part, no empty one, none under another file's name) and contents (strings or bytes).
  run(program, args = [], files = {}) {
    if (!programs.includes(program)) {
      throw new TypeError(`run: program must be one of ${programs.join(", ")}`);
    }
    return this.#call(this.core._EngineRun, program, checkedArgs(args, "run"), checkedFiles(files, "run"));
  }

  // polymesh's solids for its arguments without -o, laid out as its print file would hold
  // them: { status, stdout, stderr, solids: [{ name, positions, triangles }] } with
  // positions a Float32Array (x, y, z a vertex) and triangles a Uint32Array (three vertex
  // numbers each, counter-clockwise seen from outside). Solids that do not fit on the bed give
  // polymesh's message and status 1, and bedNeeded: { width, depth } in mm, the bed they need.
  meshes(args = [], files = {}) {
    const result = this.#call(
      this.core._EngineMeshes,
      "polymesh",
      [...checkedArgs(args, "meshes"), "-o", "meshes.stl"],
      checkedFiles(files, "meshes"),
    );
    const core = this.core;
    const solids = [];
    for (let i = 0, count = core._EngineSolidCount(); i < count; ++i) {
      const vertices = core._EngineSolidVertexCount(i);
      const triangles = core._EngineSolidTriangleCount(i);
      solids.push({
        name: core.UTF8ToString(core._EngineSolidName(i)),
        positions: new Float32Array(core.HEAPF32.buffer, core._EngineSolidPositions(i), 3 * vertices).slice(),
        triangles: new Uint32Array(core.HEAPU32.buffer, core._EngineSolidTriangles(i), 3 * triangles).slice(),
      });
    }
    core._EngineReleaseSolids();
    delete result.files;
    const [width, depth] = new Float64Array(core.HEAPF64.buffer, core._EngineBedNeeded(), 2);
    if (width > 0) return { ...result, solids, bedNeeded: { width, depth } };
    return { ...result, solids };
  }

  // What the instance holds: the bytes of its heap in use, and its whole memory.
  memory() {
    return { heapInUse: this.core._EngineHeapInUse(), memory: this.core.HEAPU8.length };
  }

  // The first drawing block of text (a string or bytes) as the programs' reader reads it, for
  // the designer page: { status: 0, end, lineStart, lineEnd, width, height, characters,
  // defined, values, hues }, with end the byte offset of its end2d keyword, lineStart and
  // lineEnd those of its start2d line and of that line's end, characters the drawing
  // character of every cell row by row, and defined, values and hues, for each byte, whether
  // it is a drawing character, the cell value it stands for and its colour's hue in degrees
  // (the pieces' colour rule, pieces/piece_hues.h). A text without a block gives status 3. What
  // is wrong with a block, or with a file that is not text, gives status 1 and problem:
  // { kind, row, column, lineStart, lineEnd, message }: row 1 the first line after start2d
  // (0 the start2d line), column counted in characters from 1 (0 the whole line), lineStart
  // and lineEnd the line's bytes, message a sentence for the designer; kind one of
  // problemKinds.
  //
  // Of a polycube drawing (PolycubeLayers) it reads the block of layer (1 the bottom one, the
  // last one for a larger number), and tells what is wrong anywhere in its layers; layers is
  // the drawing's count of layers (0 for a flat drawing) and layer the one read, also beside
  // a problem.
  readDrawing(text, { layer = 1 } = {}) {
    if (!Number.isInteger(layer)) throw new TypeError("readDrawing: layer must be a whole number");
    const core = this.core;
    const result = this.#call(
      core._EngineReadDrawing,
      "drawing",
      ["drawing.txt", String(layer)],
      [["drawing.txt", bytesOf(text, "readDrawing: text")]],
    );
    delete result.files;
    const [layers, read] = new Int32Array(core.HEAP32.buffer, core._EngineDrawingLayers(), 2);
    Object.assign(result, { layers, layer: read });
    if (result.status === 1) {
      const [kind, row, column, lineStart, lineEnd] = new Int32Array(
        core.HEAP32.buffer,
        core._EngineDrawingProblem(),
        5,
      );
      const message = core.UTF8ToString(core._EngineDrawingProblemMessage());
      return { ...result, problem: { kind: problemKinds[kind], row, column, lineStart, lineEnd, message } };
    }
    if (result.status !== 0) return result;
    const [end, lineStart, lineEnd, width, height] = new Int32Array(core.HEAP32.buffer, core._EngineDrawingPlace(), 5);
    const bytes = (at, length) => core.HEAPU8.slice(at, at + length);
    return {
      ...result,
      end,
      lineStart,
      lineEnd,
      width,
      height,
      characters: bytes(core._EngineDrawingCharacters(), width * height),
      defined: bytes(core._EngineDrawingDefined(), 256),
      values: new Int8Array(core.HEAP8.buffer, core._EngineDrawingValues(), 256).slice(),
      hues: new Float64Array(core.HEAPF64.buffer, core._EngineDrawingHues(), 256).slice(),
    };
  }

  // Where the setting name stands in text (a string or bytes), found as the programs find it:
  // the first occurrence of the name anywhere, also inside a word or a comment, its value read
  // as an integer when integer is set (as piecegen reads PolyminoType) and as a decimal
  // otherwise. Returns { found, occurrences, nameStart, line, lineStart, lineEnd, equals,
  // valueStart, valueEnd, fault, readable, value, inComment }: offsets in bytes of text (as
  // UTF-8); line counted from 1, lineStart and lineEnd its bytes without the line end; equals
  // whether "=" follows the name directly; valueStart to valueEnd the bytes from just after
  // "=" to where the number ends or its reading stopped; fault one of settingFaults ("" when
  // it reads); readable whether the programs read a value here, and value that value (null
  // when not); occurrences how often the name occurs, inComment whether "//" stands before it
  // on its line. Positions are -1 where they do not apply.
  readSetting(text, name, { integer = false } = {}) {
    if (typeof name !== "string" || name === "") {
      throw new TypeError("readSetting: name must be a non-empty string");
    }
    const core = this.core;
    const bytes = bytesOf(text, "readSetting: text");
    const nameBytes = encoder.encode(name);
    const at = core._malloc(bytes.length + nameBytes.length + 1);
    try {
      core.HEAPU8.set(bytes, at);
      core.HEAPU8.set(nameBytes, at + bytes.length);
      core._EngineReadSetting(at, bytes.length, at + bytes.length, nameBytes.length, integer ? 1 : 0);
    } finally {
      core._free(at);
    }
    const [found, occurrences, nameStart, line, lineStart, lineEnd, equals, valueStart, valueEnd, fault, inComment] =
      new Int32Array(core.HEAP32.buffer, core._EngineSettingPlace(), 11);
    const readable = found === 1 && equals === 1 && fault === 0;
    return {
      found: found === 1,
      occurrences,
      nameStart,
      line,
      lineStart,
      lineEnd,
      equals: equals === 1,
      valueStart,
      valueEnd,
      fault: settingFaults[fault],
      readable,
      value: readable ? core._EngineSettingValue() : null,
      inComment: inComment === 1,
    };
  }

  // The pieces of text's drawing as the designer page lists them: { status, pieces: [{
  // character, name, value, cells, shape, type, sameShape }] } in the drawing's order, with
  // shape the name of the piece's shape ("T tetromino", or "" for none), type its shape's
  // number and sameShape how many pieces have it; mirror images are one shape unless
  // oneSided. A drawing the reader refuses gives status 1, its message in stdout.
  pieceList(text, { oneSided = false } = {}) {
    const result = this.#call(
      this.core._EnginePieceList,
      "pieces",
      ["drawing.txt", ...(oneSided ? ["--one-sided"] : [])],
      [["drawing.txt", bytesOf(text, "pieceList: text")]],
    );
    delete result.files;
    if (result.status !== 0) return { ...result, pieces: [] };
    return { ...result, pieces: JSON.parse(decoder.decode(result.stdout)) };
  }

  // The text (a string or bytes) of a polycube drawing with an empty layer added above layer
  // (action "add"; 0 puts it at the bottom, and a flat drawing of one block becomes the bottom
  // of two layers) or with layer removed ("remove"), PolycubeLayers counted to match:
  // { status: 0, text }, or status 1 and the readers' message in stdout for a drawing that
  // does not read, or has no layer to give.
  editLayers(text, action, layer) {
    if (action !== "add" && action !== "remove") throw new TypeError('editLayers: action must be "add" or "remove"');
    if (!Number.isInteger(layer)) throw new TypeError("editLayers: layer must be a whole number");
    const result = this.#call(
      this.core._EngineEditLayers,
      "layers",
      ["design.txt", action, String(layer)],
      [["design.txt", bytesOf(text, "editLayers: text")]],
    );
    delete result.files;
    return result.status === 0 ? { ...result, text: decoder.decode(result.stdout) } : result;
  }

  // How the programs read the setting name of text where that is not as it is written:
  // { status: 0, note } with note "1e30 is read as 1: write a plain decimal", or "" when it
  // is read as written, not there, or refused (readSetting tells why).
  settingNote(text, name) {
    if (typeof name !== "string" || name === "") {
      throw new TypeError("settingNote: name must be a non-empty string");
    }
    const result = this.#call(
      this.core._EngineSettingNote,
      "setting",
      ["design.txt", name],
      [["design.txt", bytesOf(text, "settingNote: text")]],
    );
    delete result.files;
    return { ...result, note: result.status === 0 ? decoder.decode(result.stdout) : "" };
  }

  // polysolve with args on files cut into shares, for solve(): reads the input and builds the
  // search, and gives { parts }, the number of parts to share out; or, for a run that needs
  // no search, its result ({ status, stdout, stderr, files }) as run() gives it. A helper only
  // searches shares for another instance that merges them: it leaves that one the costliest
  // proof that there is no solution.
  solveBegin(args, files, helper = false) {
    const result = this.#call(
      (argc, argv) => this.core._EngineSolveBegin(argc, argv, helper),
      "polysolve",
      checkedArgs(args, "solveBegin"),
      checkedFiles(files, "solveBegin"),
    );
    if (result.status !== -1) return result;
    return { parts: this.core._EngineSolveParts() };
  }

  // The result of the parts first to first + count - 1 of the run of solveBegin, as data (a
  // BigInt64Array for solveMerge; its element shareSolutions is the share's count).
  solveShare(first, count) {
    const core = this.core;
    const length = core._EngineSolveShare(first, count);
    if (length < 0) throw new RangeError(`solveShare: no parts ${first} to ${first + count - 1}`);
    return new BigInt64Array(core.HEAPU8.buffer, core._EngineSolveShareWords(), length).slice();
  }

  // Ends the run of solveBegin with the results of its shares, in order, merged: what run()
  // gives for the same arguments.
  solveMerge(shares) {
    const core = this.core;
    try {
      for (const words of shares) {
        const at = core._malloc(8 * Math.max(1, words.length));
        new BigInt64Array(core.HEAPU8.buffer, at, words.length).set(words);
        const added = core._EngineSolveAddShare(at, words.length);
        core._free(at);
        if (!added) throw new TypeError("solveMerge: a share's result is not one");
      }
      return this.#call(core._EngineSolveMerge, "polysolve", [], []);
    } finally {
      core._EngineSolveEnd();
    }
  }

  // Drops the run of solveBegin.
  solveEnd() {
    this.core._EngineSolveEnd();
  }

  // polychallenge with args on files, its tries made in batches, for makeChallenges(): reads
  // the input and builds the completions, and gives { prepared: true }; or, for a run that
  // needs no tries, its result ({ status, stdout, stderr, files }) as run() gives it.
  challengeBegin(args, files) {
    const result = this.#call(
      this.core._EngineChallengeBegin,
      "polychallenge",
      checkedArgs(args, "challengeBegin"),
      checkedFiles(files, "challengeBegin"),
    );
    return result.status === -1 ? { prepared: true } : result;
  }

  // The results of tries first to first + count - 1 of the run of challengeBegin, as data (a
  // BigInt64Array for challengeTake).
  challengeTries(first, count) {
    const core = this.core;
    const length = core._EngineChallengeTries(first, count);
    if (length < 0) throw new RangeError(`challengeTries: no run to make tries ${first} to ${first + count - 1} of`);
    return new BigInt64Array(core.HEAPU8.buffer, core._EngineChallengeTryWords(), length).slice();
  }

  // Takes the next tries' results (of challengeTries, in number order) into the run of
  // challengeBegin: { done, found, wanted }, done once no more tries are wanted, found the
  // distinct challenges so far of the wanted.
  challengeTake(words) {
    const core = this.core;
    const at = core._malloc(8 * Math.max(1, words.length));
    let done;
    try {
      new BigInt64Array(core.HEAPU8.buffer, at, words.length).set(words);
      done = core._EngineChallengeTake(at, words.length);
    } finally {
      core._free(at);
    }
    if (done < 0) throw new TypeError("challengeTake: the words are not tries of this run");
    return { done: done === 1, found: core._EngineChallengeFound(), wanted: core._EngineChallengeWanted() };
  }

  // Ends the run of challengeBegin with the tries taken: what run() gives for the same
  // arguments, with header, its two first lines, and challenges: [{ level, toPlace, board,
  // solution }] as its output holds them, toPlace the pieces' characters, board and solution
  // the drawing blocks (each from start2d to its end2d line's end), read from where the
  // program says it wrote them.
  challengeFinish() {
    const core = this.core;
    try {
      const result = this.#call(core._EngineChallengeFinish, "polychallenge", [], []);
      if (result.status !== 0 && result.status !== 130) return { ...result, header: "", challenges: [] };
      const text = (from, to) => decoder.decode(result.stdout.subarray(from, to));
      const listing = JSON.parse(core.UTF8ToString(core._EngineChallengeListing()));
      const challenges = listing.challenges.map(({ level, toPlace, board, solution }) => ({
        level,
        toPlace: toPlace.map((byte) => decoder.decode(Uint8Array.of(byte))),
        board: text(...board),
        solution: text(...solution),
      }));
      return { ...result, header: text(...listing.header), challenges };
    } finally {
      core._EngineChallengeEnd();
    }
  }

  // Drops the run of challengeBegin.
  challengeEnd() {
    this.core._EngineChallengeEnd();
  }

  // One run of entry in a fresh folder, with inputs ([name, bytes] pairs, checked) written
  // into it; the folder is removed again whatever happens.
  #call(entry, program, args, inputs) {
    const FS = this.FS;
    this.#removeTree(workFolder);
    try {
      FS.mkdir(workFolder);
      FS.chdir(workFolder);
      const given = new Map();
      for (const [name, bytes] of inputs) {
        this.#makeParents(name);
        FS.writeFile(name, bytes);
        given.set(`${workFolder}/${name}`, bytes);
      }
      if (!this.core._EngineCaptureStreams()) throw new Error("the engine's file system failed");
      let status;
      this.#confined = true;
      try {
        status = this.#withArgv([program, ...args], (argc, pointer) => entry(argc, pointer));
      } finally {
        this.#confined = false;
      }
      const result = {
        status,
        stdout: FS.readFile("/engine/stdout"),
        stderr: FS.readFile("/engine/stderr"),
        files: {},
      };
      for (const path of this.#filesUnder(workFolder)) {
        const bytes = FS.readFile(path);
        const input = given.get(path);
        if (input && sameBytes(input, bytes)) continue;
        result.files[path.slice(workFolder.length + 1)] = bytes;
      }
      return result;
    } finally {
      FS.chdir("/");
      this.#removeTree(workFolder);
      // The capture files are emptied by the next run; their room is given back now.
      FS.writeFile("/engine/stdout", new Uint8Array(0));
      FS.writeFile("/engine/stderr", new Uint8Array(0));
    }
  }

  #withArgv(argv, call) {
    const core = this.core;
    const pointers = argv.map((arg) => {
      const bytes = encoder.encode(arg);
      const at = core._malloc(bytes.length + 1);
      core.HEAPU8.set(bytes, at);
      core.HEAPU8[at + bytes.length] = 0;
      return at;
    });
    const table = core._malloc(4 * (argv.length + 1));
    core.HEAPU32.set([...pointers, 0], table >>> 2);
    try {
      return call(argv.length, table);
    } finally {
      pointers.forEach((at) => core._free(at));
      core._free(table);
    }
  }

  #makeParents(name) {
    const parts = `${workFolder}/${name}`.split("/").slice(1, -1);
    let path = "";
    for (const part of parts) {
      path += `/${part}`;
      if (!this.FS.analyzePath(path).exists) this.FS.mkdir(path);
    }
  }

  *#filesUnder(folder) {
    for (const name of this.FS.readdir(folder)) {
      if (name === "." || name === "..") continue;
      const path = `${folder}/${name}`;
      const mode = this.FS.stat(path).mode;
      if (this.FS.isDir(mode)) yield* this.#filesUnder(path);
      else if (this.FS.isFile(mode)) yield path;
    }
  }

  #removeTree(path) {
    const FS = this.FS;
    if (!FS.analyzePath(path).exists) return;
    if (!FS.isDir(FS.stat(path).mode)) return FS.unlink(path);
    for (const name of FS.readdir(path)) {
      if (name !== "." && name !== "..") this.#removeTree(`${path}/${name}`);
    }
    FS.rmdir(path);
  }
}

// Where a share's result (Engine.solveShare) holds its count of solutions.
const shareSolutions = 1;

// emscripten's number for ENOENT, "No such file or directory".
const noSuchFile = 44;

// Whether path, looked up from the folder cwd, lies in the run's folder (or is it).
function insideWorkFolder(cwd, path) {
  const parts = [];
  for (const part of (path.startsWith("/") ? path : `${cwd}/${path}`).split("/")) {
    if (part === "..") parts.pop();
    else if (part !== "" && part !== ".") parts.push(part);
  }
  return `/${parts[0]}` === workFolder;
}

// args as the strings of a command line; call names the call in the TypeError.
function checkedArgs(args, call) {
  if (!Array.isArray(args)) throw new TypeError(`${call}: args must be an array of strings`);
  return args.map((arg, i) => {
    if (typeof arg === "number" && Number.isFinite(arg)) return String(arg);
    if (typeof arg !== "string" || arg.includes("\0")) {
      throw new TypeError(`${call}: args[${i}] must be a string without a zero byte`);
    }
    return arg;
  });
}

// Refuses a count that is given but is no whole number from 1 to most.
function checkedCount(value, what, most) {
  if (value !== undefined && !(Number.isInteger(value) && value >= 1 && value <= most)) {
    throw new TypeError(`${what} must be a whole number from 1 to ${most}, not ${value}`);
  }
}

// files as [name, bytes] pairs, every name a relative path that stays in the run's folder: no
// empty, "." or ".." part (so not "", "/x", "a/", "a//b"), and none under another file's name.
function checkedFiles(files, call) {
  if (files === null || typeof files !== "object" || Array.isArray(files)) {
    throw new TypeError(`${call}: files must be an object of file names and contents`);
  }
  /** @type {[string, Uint8Array][]} */
  const entries = Object.entries(files).map(([name, content]) => {
    const what = `${call}: files[${JSON.stringify(name)}]`;
    if (name.split("/").some((part) => part === "" || part === "." || part === "..") || name.includes("\0")) {
      throw new TypeError(`${what}: a file's name must be a relative path without "", "." or ` + `".." parts`);
    }
    return [name, bytesOf(content, what)];
  });
  const names = new Set(entries.map(([name]) => name));
  for (const [name] of entries) {
    for (let at = name.indexOf("/"); at >= 0; at = name.indexOf("/", at + 1)) {
      if (names.has(name.slice(0, at))) {
        throw new TypeError(`${call}: files[${JSON.stringify(name)}] lies under the file ` + `${name.slice(0, at)}`);
      }
    }
  }
  return entries;
}

function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// The engine of this thread, made at the first call.
let shared = null;
function sharedEngine() {
  shared ??= Engine.create();
  return shared;
}

export async function run(program, args = [], files = {}) {
  return (await sharedEngine()).run(program, args, files);
}

export async function readDrawing(text, options) {
  return (await sharedEngine()).readDrawing(text, options);
}

export async function editLayers(text, action, layer) {
  return (await sharedEngine()).editLayers(text, action, layer);
}

export async function readSetting(text, name, options) {
  return (await sharedEngine()).readSetting(text, name, options);
}

export async function pieceList(text, options) {
  return (await sharedEngine()).pieceList(text, options);
}

export async function settingNote(text, name) {
  return (await sharedEngine()).settingNote(text, name);
}

export async function meshes(args = [], files = {}) {
  return (await sharedEngine()).meshes(args, files);
}

// ---- polysolve on several workers ----

function defaultWorkers() {
  if (typeof navigator === "object" && navigator.hardwareConcurrency) {
    return navigator.hardwareConcurrency;
  }
  return 4;
}

// A worker with one engine instance, started with the compiled engine.
async function startWorker(module) {
  const url = new URL("./engine_worker.js", import.meta.url);
  let worker, on;
  if (inNode) {
    const { Worker } = await import("node:worker_threads");
    worker = new Worker(url);
    on = (handler) => worker.on("message", handler);
  } else {
    worker = new Worker(url, { type: "module" });
    on = (handler) => worker.addEventListener("message", (e) => handler(e.data));
  }
  const waiting = new Map();
  let failure = null;
  const fail = (error) => {
    failure = error;
    for (const { reject } of waiting.values()) reject(error);
    waiting.clear();
  };
  on((message) => {
    const call = waiting.get(message.id ?? "start");
    if (!call) return;
    waiting.delete(message.id ?? "start");
    if (message.type === "error") call.reject(new Error(message.message));
    else call.resolve(message.result);
  });
  if (inNode) worker.on("error", fail);
  else worker.addEventListener("error", (e) => fail(new Error(e.message)));
  // An idle worker thread does not keep Node running; a busy one does, until its last call
  // is answered.
  let calls = 0;
  const hold = (busy) => {
    calls += busy ? 1 : -1;
    if (inNode && calls > 0) worker.ref();
    else if (inNode) worker.unref();
  };
  let nextId = 0;
  const ask = (id, message) =>
    new Promise((resolve, reject) => {
      if (failure) return reject(failure);
      waiting.set(id, { resolve, reject });
      worker.postMessage(message);
    });
  await ask("start", { type: "start", module });
  if (inNode) worker.unref();
  return {
    // Calls the worker's engine's method with args; resolves to what it returns.
    call(method, args) {
      const id = ++nextId;
      hold(true);
      return ask(id, { type: "call", id, method, args }).finally(() => hold(false));
    },
    run(program, args, files) {
      return this.call("run", [program, args, files]);
    },
    stop() {
      fail(new Error("stopped"));
      worker.terminate();
    },
  };
}

// Workers left from earlier searches, ready for the next: a worker's engine has warmed up.
const idleWorkers = [];

async function takeWorkers(count) {
  const module = await compiledEngine();
  const taken = idleWorkers.splice(0, count);
  const started = await Promise.all(Array.from({ length: count - taken.length }, () => startWorker(module)));
  return [...taken, ...started];
}

// The solutions that polysolve prints after its two lines, each as its text with its line
// end: a flat solution is one drawing block; one of cubes a line "PolycubeLayers=N" and the
// blocks of its N layers.
export function printedSolutions(text) {
  if (/^PolycubeLayers=/m.test(text)) {
    return text
      .split(/^(?=PolycubeLayers=)/m)
      .slice(1)
      .filter((solution) => /^end2d/m.test(solution));
  }
  return text.match(/^start2d [^\n]*\n[\s\S]*?^end2d[^\n]*\n/gm) ?? [];
}

function abortError() {
  return typeof DOMException === "function"
    ? new DOMException("the search was cancelled", "AbortError")
    : Object.assign(new Error("the search was cancelled"), { name: "AbortError" });
}

// polysolve with args on files, its search spread over Web Workers (worker threads in Node),
// one engine instance each: resolves to what run("polysolve", args, files) gives (status,
// stdout, stderr and files), for any number of workers. Each worker reads the input and builds
// the search once (Engine.solveBegin), then searches shares of it (solveShare): 4 a worker
// unless shares says, at most 1,024: shares differ in length, and more of them balance the
// workers better, but each costs a message and a start (bench/README.md has the figures). The
// workers take them in turn, and the first merges their results (solveMerge) with polysolve's
// own merge, which ends the run as polysolve does. workers is a
// whole number from 1 to 64 (the machine's cores by default); the workers are kept for the
// next call. onProgress, if given, is called as shares finish with { solutions, done } (done
// from 0 to 1). signal, an AbortSignal, cancels the search: every worker is stopped and the
// promise rejects with an AbortError.
/** @param {string[]} args @param {object} files @param {SolveOptions} [options] @returns {Promise<RunResult>} */
export async function solve(args = [], files = {}, { workers, shares: shareCount, onProgress, signal } = {}) {
  checkedArgs(args, "solve");
  checkedFiles(files, "solve");
  checkedCount(workers, "solve: workers", 64);
  checkedCount(shareCount, "solve: shares", 1024);
  return onWorkers(workers, signal, async (pool, race) => {
    // Each worker takes shares as soon as its own search is built, so that a worker slow to
    // start (on a busy machine) holds up no other, and the search ends with its last share,
    // not with the last worker's start. Worker 0's start tells the parts: every worker builds
    // the same search.
    const begun = pool.map((w, i) => w.call("solveBegin", [args, files, i > 0]));
    begun.forEach((b) => b.catch(() => {}));
    const lead = await race(begun[0]);
    // A run that needs no search (a usage error, a fault in the input, a count known at
    // once) has ended as polysolve ends it.
    if (lead.parts === undefined) return lead;
    const parts = lead.parts;
    const shares = Math.max(1, Math.min(parts, shareCount ?? 4 * pool.length));
    const results = new Array(shares);
    let next = 0,
      done = 0,
      solutions = 0n;
    let ended;
    const searched = new Promise((resolve, reject) => (ended = { resolve, reject }));
    searched.catch(() => {});
    const take = async (worker, i) => {
      await begun[i];
      while (next < shares) {
        const k = next++;
        const first = Math.floor((parts * k) / shares);
        const end = Math.floor((parts * (k + 1)) / shares);
        results[k] = await worker.call("solveShare", [first, end - first]);
        solutions += results[k][shareSolutions];
        ++done;
        onProgress?.({ solutions: Number(solutions), done: done / shares });
        if (done === shares) ended.resolve();
      }
    };
    pool.forEach((worker, i) => take(worker, i).catch(ended.reject));
    await race(searched);
    pool.slice(1).forEach((worker) => worker.call("solveEnd", []).catch(() => {}));
    return await race(pool[0].call("solveMerge", [results]));
  });
}

// Runs work(pool, race) on workers (the machine's cores unless given) of the engine, kept from
// earlier calls or started: race(promise) rejects with an AbortError once signal aborts. A
// cancelled call stops every worker at once; otherwise they wait for the next call.
/**
 * @template T
 * @param {number | undefined} workers @param {AbortSignal | undefined} signal
 * @param {(pool: any[], race: <R>(promise: Promise<R>) => Promise<R>) => Promise<T>} work
 * @returns {Promise<T>}
 */
async function onWorkers(workers, signal, work) {
  if (signal?.aborted) throw abortError();
  let cancel;
  const cancelled = new Promise((_, reject) => {
    cancel = () => reject(abortError());
    signal?.addEventListener("abort", cancel, { once: true });
  });
  cancelled.catch(() => {});
  const race = (promise) => Promise.race([promise, cancelled]);
  const starting = takeWorkers(workers ?? Math.min(64, defaultWorkers()));
  let pool;
  try {
    pool = await race(starting);
  } catch (error) {
    starting.then(
      (workers) => workers.forEach((worker) => worker.stop()),
      () => {},
    );
    throw error;
  }
  try {
    return await work(pool, race);
  } finally {
    signal?.removeEventListener("abort", cancel);
    if (signal?.aborted) pool.forEach((worker) => worker.stop());
    else idleWorkers.push(...pool);
  }
}

// polychallenge with args on files, its tries made in batches of `batch` (8 unless given, at
// most 1,024) on Web Workers (worker threads in Node), one engine instance each: resolves to
// what run("polychallenge", args, files) gives (status, stdout, stderr and files, the cards
// of --cards among them), for any number of workers, and header and challenges: [{ level,
// toPlace, board, solution }] (Engine.challengeFinish). Each worker prepares the run once
// (challengeBegin) and makes batches in turn (challengeTries); the first takes them in number
// order (challengeTake), which decides when there are enough, and ends the run
// (challengeFinish) as polychallenge does. workers is a whole number from 1 to 64 (the
// machine's cores by default); the workers are kept for the next call. onProgress, if given,
// is called as batches are taken with { found, wanted }: distinct challenges so far, and the
// number to choose from. signal, an AbortSignal, cancels: every worker is stopped and the
// promise rejects with an AbortError.
/**
 * @param {string[]} args @param {object} files
 * @param {{ workers?: number, batch?: number, onProgress?: (p: { found: number, wanted: number }) => void,
 *           signal?: AbortSignal }} [options]
 * @returns {Promise<RunResult & { header?: string, challenges?: { level: number, toPlace: string[], board: string, solution: string }[] }>}
 */
export async function makeChallenges(args = [], files = {}, { workers, batch = 8, onProgress, signal } = {}) {
  checkedArgs(args, "makeChallenges");
  checkedFiles(files, "makeChallenges");
  checkedCount(workers, "makeChallenges: workers", 64);
  checkedCount(batch, "makeChallenges: batch", 1024);
  return onWorkers(workers, signal, async (pool, race) => {
    const begun = await race(Promise.all(pool.map((w) => w.call("challengeBegin", [args, files]))));
    // A run that needs no tries (a usage error, a fault in the input, --subsets, a board that
    // cannot be filled) has ended as polychallenge ends it.
    if (!begun[0].prepared) {
      pool.slice(1).forEach((worker) => worker.call("challengeEnd", []).catch(() => {}));
      return begun[0];
    }
    // Batches made and not yet taken, by their first try; the next to make and to take.
    const made = new Map();
    let next = 0,
      taken = 0,
      done = false,
      taking = Promise.resolve();
    const takeInOrder = async () => {
      while (!done && made.has(taken)) {
        const words = made.get(taken);
        made.delete(taken);
        taken += batch;
        const state = await pool[0].call("challengeTake", [words]);
        done = state.done;
        onProgress?.({ found: state.found, wanted: state.wanted });
      }
    };
    const make = async (worker) => {
      while (!done) {
        const first = next;
        next += batch;
        made.set(first, await worker.call("challengeTries", [first, batch]));
        // Each batch is taken as soon as every batch before it is in.
        await (taking = taking.then(takeInOrder));
      }
    };
    await race(Promise.all(pool.map(make)));
    pool.slice(1).forEach((worker) => worker.call("challengeEnd", []).catch(() => {}));
    return await race(pool[0].call("challengeFinish", []));
  });
}

// The solutions of polysolve with args on files a page at a time, for a page that shows more
// of them on request: next(count) resolves to the next count solutions' drawings (fewer at
// the end, none after it), in the order solve() prints them (any cut of the search gives
// that order), from the solution after the first `from`. The shares are searched with
// --part K/N --first M, each only as far as the solutions wanted, a few shares at once on as
// many workers: a page costs the shares it reaches, never the whole count again. Without
// shares given, solutions (the count, where known) sets them: about one share for every 8
// solutions, at most 64, since a share is a whole run and solutions spread thin over many
// shares cost a run each. close() gives the workers back.
/**
 * @param {string[]} args @param {object} files
 * @param {{ shares?: number, solutions?: number, from?: number, workers?: number }} [how]
 * @returns {{ next: (count: number) => Promise<string[]>, close: () => void }}
 */
export function solutionPager(args, files, { shares: given, solutions, from = 0, workers = 4 } = {}) {
  const shares = given ?? (solutions ? Math.max(1, Math.min(64, Math.ceil(solutions / 8))) : 16);
  // The share being read, how many of its solutions are passed, and how many are still to skip.
  let share = 0,
    taken = 0,
    skip = from;
  let pool = null;
  const search = (worker, k, first) =>
    worker.run("polysolve", [...args, "--part", `${k + 1}/${shares}`, "--first", String(first), "--jobs", "1"], files);
  return {
    async next(count) {
      pool ??= await takeWorkers(Math.max(1, Math.floor(workers)));
      const found = [];
      while (found.length < count && share < shares) {
        // No share is asked for more than the solutions still to skip and to show.
        const need = skip + count - found.length;
        const firsts = pool.slice(0, shares - share).map((_, j) => (j === 0 ? taken : 0) + need);
        const results = await Promise.all(firsts.map((first, j) => search(pool[j], share + j, first)));
        for (const [j, result] of results.entries()) {
          // A fault in the input, or a count known without a search: no solutions to page.
          if (result.status !== 0) return ((share = shares), found);
          const start = j === 0 ? taken : 0;
          const drawings = printedSolutions(decoder.decode(result.stdout));
          const fresh = drawings.slice(start);
          const skipped = Math.min(skip, fresh.length);
          skip -= skipped;
          const shown = fresh.slice(skipped, skipped + count - found.length);
          found.push(...shown);
          const passed = start + skipped + shown.length;
          // The share ended before what it was asked for: the next one follows.
          const ended = drawings.length < firsts[j] && passed === drawings.length;
          if (found.length === count && !ended) {
            share += j;
            taken = passed;
            return found;
          }
        }
        share += results.length;
        taken = 0;
      }
      return found;
    },
    close() {
      if (pool) idleWorkers.push(...pool);
      pool = null;
    },
  };
}
