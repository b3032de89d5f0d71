// The settings form: one field per setting, each writing its line into the design's text.
// A value's fault is the program's own message, found by running the program that reads the
// setting on a small file in which every other setting is a plain 1.

import { settingPlaceNote, settingText } from "./design_text.js";

export const pieceForms = [
  "a plain prism",
  "a plain prism, with the gap",
  "a body with every edge chamfered by ER",
  "the chamfered body, with the gap",
  "chamfered, top edges and vertical corners rounded",
  "as 4, with the gap",
  "chamfered, all edges rounded",
  "as 6, with the gap",
  "chamfered, bottom edges and vertical corners rounded",
  "as 8, with the gap",
];

export const pieceSettings = [
  // piecegen reads the form as an integer, the others as decimals.
  { name: "PolyminoType", label: "Form (PolyminoType)", integer: true },
  { name: "PolyminoSquareSize", label: "Square size (PolyminoSquareSize)" },
  { name: "PolyminoZTop", label: "Top height (PolyminoZTop)" },
  { name: "PolyminoZBottom", label: "Bottom height (PolyminoZBottom)" },
];
export const traySettings = [
  { name: "TrayWall", label: "Tray wall (TrayWall)" },
  { name: "TrayFloor", label: "Tray floor (TrayFloor)" },
  { name: "TrayDepth", label: "Tray depth (TrayDepth)" },
  { name: "TrayGap", label: "Tray gap (TrayGap)" },
];

const probeDrawing = "start2d #=1\n#\nend2d\n";

// The last line of a run's messages.
export function messageOf(result) {
  const text = new TextDecoder().decode(result.stderr.length ? result.stderr : result.stdout);
  const lines = text.split("\n").filter((l) => l.trim() !== "");
  return lines.length ? lines[lines.length - 1] : `status ${result.status}`;
}

export class SettingsForm {
  // run: the engine's run; onChange(name, value): a field was edited; readSetting: the
  // engine's reader of where a setting stands.
  constructor(form, run, onChange, note, readSetting) {
    this.run = run;
    this.readSetting = readSetting;
    // The engine's note on a setting read other than written (settingNote), or none.
    this.note = note;
    this.onChange = onChange;
    this.fields = new Map();
    this.probes = new Map();
    this.addTypeField(form);
    for (const s of [...pieceSettings.slice(1), ...traySettings]) this.addField(form, s);
  }

  addRow(form, setting, control, note) {
    const label = document.createElement("label");
    label.textContent = setting.label;
    label.htmlFor = control.id;
    const message = document.createElement("span");
    message.className = "field-message";
    message.id = `${control.id}-message`;
    message.setAttribute("role", "alert");
    control.setAttribute("aria-describedby", message.id);
    const cell = document.createElement("span");
    cell.append(control);
    if (note) cell.append(" ", note);
    form.append(label, cell, message);
    this.fields.set(setting.name, { control, message, setting });
  }

  addTypeField(form) {
    const select = document.createElement("select");
    select.id = "setting-PolyminoType";
    pieceForms.forEach((text, type) => select.add(new Option(`${type}: ${text}`, String(type))));
    select.addEventListener("change", () => this.edited("PolyminoType", select.value));
    const gap = document.createElement("label");
    const box = document.createElement("input");
    box.type = "checkbox";
    box.id = "setting-HG";
    gap.append(box, " gap HG (0.05 inside every face)");
    box.addEventListener("change", () => {
      const type = Number.parseInt(select.value, 10);
      if (Number.isNaN(type)) return;
      const odd = (type & 1) !== 0;
      if (odd !== box.checked) this.edited("PolyminoType", String(box.checked ? type + 1 : type - 1));
    });
    this.gapBox = box;
    this.addRow(form, pieceSettings[0], select, gap);
  }

  addField(form, setting) {
    const input = document.createElement("input");
    input.id = `setting-${setting.name}`;
    input.inputMode = "decimal";
    input.size = 8;
    input.addEventListener("input", () => this.edited(setting.name, input.value));
    this.addRow(form, setting, input);
  }

  edited(name, value) {
    const clean = value.replace(/[\r\n]/g, "");
    this.onChange(name, clean);
  }

  // Shows the settings as the text writes them, and each one's fault.
  async update(text) {
    const places = await Promise.all([...this.fields.keys()].map((name) => this.place(text, name)));
    for (const [[name, field], place] of [...this.fields].map((f, i) => /** @type {const} */ ([f, places[i]]))) {
      const value = settingText(text, place);
      const control = field.control;
      const shown = value ?? "";
      if (control.tagName === "SELECT") {
        if (![...control.options].some((o) => o.value === shown)) {
          control.add(new Option(value === null ? "(not set)" : `${shown}: as written`, shown));
        }
        control.value = shown;
        const type = Number.parseInt(value, 10);
        this.gapBox.checked = !Number.isNaN(type) && (type & 1) !== 0;
      } else if (document.activeElement !== control) {
        control.value = shown;
      }
      const fault = await this.fault(name, value);
      const note = fault || !this.note || value === null ? null : await this.note(text, name);
      field.message.textContent = [fault || note?.note || "", settingPlaceNote(name, place)].filter(Boolean).join("\n");
    }
  }

  /** Where the programs read the setting name in text. @param {string} text @param {string} name */
  place(text, name) {
    return this.readSetting(text, name, { integer: Boolean(this.fields.get(name).setting.integer) });
  }

  // The program's message for this value of the setting (null: not set), or "".
  fault(name, value) {
    const key = `${name}=${value}`;
    if (!this.probes.has(key)) this.probes.set(key, this.probe(name, value));
    return this.probes.get(key);
  }

  async probe(name, value) {
    const tray = traySettings.some((s) => s.name === name);
    const settings = tray ? [...pieceSettings, ...traySettings] : pieceSettings;
    const lines = [];
    for (const s of settings) {
      if (s.name !== name) lines.push(`${s.name}=1`);
      else if (value !== null) lines.push(`${name}=${value}`);
    }
    const file = lines.join("\n") + "\n" + probeDrawing;
    const result = await this.run(tray ? "traygen" : "piecegen", ["design.txt"], { "design.txt": file });
    return result.status === 0 ? "" : messageOf(result);
  }
}
