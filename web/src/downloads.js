// Downloads: each file is what the command line writes for the same input, made by the same
// program in the engine. A run that ends with a message downloads nothing and shows it.

import * as engine from "./engine_calls.js";
import { messageOf } from "./settings_form.js";
import { toBytes } from "./design_text.js";
import { printArgs } from "./print_panel.js";
import { meshCommand, scadProgram } from "./layers.js";

/** Saves bytes as a download named name. @param {string} name @param {Uint8Array} bytes */
export function save(name, bytes, type = "application/octet-stream") {
  const url = URL.createObjectURL(new Blob([/** @type {BlobPart} */ (bytes)], { type }));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

export class Downloads {
  /**
   * @param {{ design: import("./design.js").Design, message: HTMLElement,
   *           buttons: { [action: string]: HTMLButtonElement }, polycube: () => boolean }} parts
   */
  constructor({ design, message, buttons, polycube }) {
    this.message = message;
    const files = () => ({ "design.txt": toBytes(design.text) });
    // The chosen segments, whatever the view shows.
    const segments = () => {
      const n = String(design.options.segments).trim();
      return n ? ["--segments", n] : [];
    };
    const name = () => String(design.options.name);
    // polymesh's command line for command, written to the file named.
    // A polycube design's pieces are cubes, its holder a box.
    const polymesh = (/** @type {"pieces" | "tray"} */ flat, /** @type {string} */ file) => {
      const command = meshCommand(flat, polycube());
      return this.written(
        [command, "design.txt", ...segments(), ...printArgs(design.options, command), "-o", file],
        files(),
      );
    };
    /** @type {{ [action: string]: () => Promise<[string, Uint8Array] | null> }} */
    const actions = {
      "dl-txt": async () => [`${name()}.txt`, toBytes(design.text)],
      "dl-scad": () => this.stdout(scadProgram(polycube()), [], files(), `${name()}.scad`),
      "dl-tray-scad": () =>
        polycube()
          ? this.say("A polycube set's box is made as 3MF or STL only")
          : this.stdout("traygen", [], files(), `${name()}-tray.scad`),
      "dl-stl": () => polymesh("pieces", `${name()}.stl`),
      "dl-tray-stl": () => polymesh("tray", `${name()}-tray.stl`),
      "dl-3mf": () => polymesh("pieces", `${name()}.3mf`),
      "dl-tray-3mf": () => polymesh("tray", `${name()}-tray.3mf`),
    };
    for (const [id, make] of Object.entries(actions)) {
      buttons[id].addEventListener("click", async () => {
        this.message.textContent = "";
        const made = await make();
        if (made) save(made[0], made[1], "application/octet-stream");
      });
    }
  }

  fault(result) {
    return this.say(messageOf(result));
  }

  /** @param {string} text */
  say(text) {
    this.message.textContent = text;
    return null;
  }

  async stdout(program, args, files, name) {
    const result = await engine.run(program, [...args, "design.txt"], files);
    return result.status === 0 ? [name, result.stdout] : this.fault(result);
  }

  async written(args, files) {
    const name = args[args.length - 1];
    const result = await engine.run("polymesh", args, files);
    return result.status === 0 ? [name, result.files[name]] : this.fault(result);
  }
}
