// Downloads: each file is what the command line writes for the same input, made by the same
// program in the engine. A run that ends with a message downloads nothing and shows it.

import * as engine from "./engine_calls.js";
import { messageOf } from "./settings_form.js";
import { toBytes } from "./design_text.js";

function save(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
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
   *           buttons: { [action: string]: HTMLButtonElement } }} parts
   */
  constructor({ design, message, buttons }) {
    this.message = message;
    const files = () => ({ "design.txt": toBytes(design.text) });
    // The chosen segments, whatever the view shows.
    const segments = () => {
      const n = String(design.options.segments).trim();
      return n ? ["--segments", n] : [];
    };
    /** @type {{ [action: string]: () => Promise<[string, Uint8Array] | null> }} */
    const actions = {
      "dl-txt": async () => ["design.txt", toBytes(design.text)],
      "dl-scad": () => this.stdout("piecegen", [], files(), "pieces.scad"),
      "dl-tray-scad": () => this.stdout("traygen", [], files(), "tray.scad"),
      "dl-stl": () => this.written(["pieces", "design.txt", ...segments(), "-o", "pieces.stl"], files()),
      "dl-tray-stl": () => this.written(["tray", "design.txt", ...segments(), "-o", "tray.stl"], files()),
      "dl-3mf": () => this.written(["pieces", "design.txt", ...segments(), "-o", "pieces.3mf"], files()),
      "dl-tray-3mf": () => this.written(["tray", "design.txt", ...segments(), "-o", "tray.3mf"], files()),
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
    this.message.textContent = messageOf(result);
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
