// The puzzle programs in the browser and in Node: the same C++ code as the command line,
// compiled to WebAssembly (engine.wasm), run on an in-memory file system.
//
//   import { run, meshes, solve, threeMf } from "./engine.js";
//   const result = await run("piecegen", ["pieces.txt"], { "pieces.txt": text });
//   // result: { status, stdout, stderr, files }: stdout and stderr as Uint8Array, files as
//   // { name: Uint8Array } for every file that the run wrote
//
// Each call is one whole run of the program from a clean state; a fault that ends the run
// (a message, then status 1) ends that call alone.
import createEngineCore from "./engine_core.mjs";
import { threeMf } from "./threemf.js";

export { threeMf };

const inNode = typeof process === "object" && typeof process.versions?.node === "string";
const programs = ["piecegen", "diamondgen", "boardgen", "traygen", "polymesh", "polysolve"];
const workFolder = "/run";
const encoder = new TextEncoder();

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

function bytesOf(content) {
  if (content instanceof Uint8Array) return content;
  if (typeof content === "string") return encoder.encode(content);
  if (content instanceof ArrayBuffer) return new Uint8Array(content);
  throw new TypeError("a file's content must be a string or a Uint8Array");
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

  constructor(core) {
    this.core = core;
    this.FS = core.FS;
    this.FS.mkdir("/engine");
    // The devices a Linux system has and emscripten's file system lacks, so that a device
    // named as an input is refused as it is natively.
    if (!this.FS.analyzePath("/dev/zero").exists) this.FS.createDevice("/dev", "zero", () => 0);
  }

  // Runs program with args (the arguments after its name) on the given input files.
  run(program, args = [], files = {}) {
    if (!programs.includes(program)) throw new RangeError(`no program ${program}`);
    return this.#call(this.core._EngineRun, program, args, files);
  }

  // polymesh's solids for its arguments without -o, laid out as its print file would hold
  // them: { status, stdout, stderr, solids: [{ name, positions, triangles }] } with
  // positions a Float32Array (x, y, z a vertex) and triangles a Uint32Array (three vertex
  // numbers each, counter-clockwise seen from outside).
  meshes(args = [], files = {}) {
    const result = this.#call(this.core._EngineMeshes, "polymesh", [...args, "-o", "meshes.stl"],
                              files);
    const core = this.core;
    const solids = [];
    for (let i = 0, count = core._EngineSolidCount(); i < count; ++i) {
      const vertices = core._EngineSolidVertexCount(i);
      const triangles = core._EngineSolidTriangleCount(i);
      solids.push({
        name: core.UTF8ToString(core._EngineSolidName(i)),
        positions: new Float32Array(core.HEAPF32.buffer, core._EngineSolidPositions(i),
                                    3 * vertices).slice(),
        triangles: new Uint32Array(core.HEAPU32.buffer, core._EngineSolidTriangles(i),
                                   3 * triangles).slice(),
      });
    }
    core._EngineReleaseSolids();
    delete result.files;
    return { ...result, solids };
  }

  // The first drawing block of text as the programs' reader reads it, for the designer page:
  // { status: 0, end, lineStart, lineEnd, width, height, characters, defined, values }, with
  // end the byte offset of its end2d keyword, lineStart and lineEnd those of its start2d line
  // and of that line's end, characters the drawing character of every cell row by row, and
  // defined and values, for each byte, whether it is a drawing character and the cell value it
  // stands for. A text without a block gives status 3; a block that the reader refuses, the
  // reader's message (stdout) and status 1.
  readDrawing(text) {
    const core = this.core;
    const result = this.#call(core._EngineReadDrawing, "drawing", ["drawing.txt"],
                              { "drawing.txt": text });
    delete result.files;
    if (result.status !== 0) return result;
    const [end, lineStart, lineEnd, width, height] =
        new Int32Array(core.HEAP32.buffer, core._EngineDrawingPlace(), 5);
    const bytes = (at, length) => core.HEAPU8.slice(at, at + length);
    return {
      ...result, end, lineStart, lineEnd, width, height,
      characters: bytes(core._EngineDrawingCharacters(), width * height),
      defined: bytes(core._EngineDrawingDefined(), 256),
      values: new Int8Array(core.HEAP8.buffer, core._EngineDrawingValues(), 256).slice(),
    };
  }

  #call(entry, program, args, files) {
    const FS = this.FS;
    this.#removeTree(workFolder);
    FS.mkdir(workFolder);
    FS.chdir(workFolder);
    const inputs = new Map();
    for (const [name, content] of Object.entries(files)) {
      const bytes = bytesOf(content);
      this.#makeParents(name);
      FS.writeFile(name, bytes);
      inputs.set(this.#absolute(name), bytes);
    }
    const argv = [program, ...args.map(String)];
    const status = this.#withArgv(argv, (argc, pointer) => entry(argc, pointer));
    const result = {
      status,
      stdout: FS.readFile("/engine/stdout"),
      stderr: FS.readFile("/engine/stderr"),
      files: {},
    };
    for (const path of this.#filesUnder(workFolder)) {
      const bytes = FS.readFile(path);
      const input = inputs.get(path);
      if (input && sameBytes(input, bytes)) continue;
      result.files[path.slice(workFolder.length + 1)] = bytes;
    }
    FS.chdir("/");
    this.#removeTree(workFolder);
    // The capture files are emptied by the next run; their room is given back now.
    FS.writeFile("/engine/stdout", new Uint8Array(0));
    FS.writeFile("/engine/stderr", new Uint8Array(0));
    return result;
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

  #absolute(name) {
    return name.startsWith("/") ? name : `${workFolder}/${name}`;
  }

  #makeParents(name) {
    const parts = this.#absolute(name).split("/").slice(1, -1);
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

export async function readDrawing(text) {
  return (await sharedEngine()).readDrawing(text);
}

export async function meshes(args = [], files = {}) {
  return (await sharedEngine()).meshes(args, files);
}
