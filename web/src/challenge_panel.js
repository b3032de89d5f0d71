// Challenges: polychallenge in the engine's workers, with its progress and a Cancel button.
// Each challenge made is a button that shows it on the grid and in the view (the placed
// pieces fixed, the others to place); "Show solution" shows its solution, and the cards of
// the challenges are downloaded or printed as the program writes them.

import { withBlock } from "./design_text.js";
import * as engine from "./engine_calls.js";
import { messageOf } from "./settings_form.js";
import { puzzleInput } from "./solve_panel.js";
import { thumbnail } from "./thumbnail.js";

// The cards' file in the run's folder.
const cardsFile = "cards.svg";

/**
 * @typedef {{ level: number, toPlace: string[], board: string, solution: string }} Made
 * @typedef {{ text: string, reading: import("./engine_calls.js").Drawing | null, challenges: Made[],
 *             cards: Uint8Array }} Outcome
 */

// A drawing block as withBlock takes it: up to its end2d, without the line's end.
const blockOf = (/** @type {string} */ text) => (text.endsWith("\n") ? text.slice(0, -1) : text);

export class ChallengePanel {
  /**
   * @param {{ design: import("./design.js").Design, readings: import("./readings.js").Readings,
   *           count: HTMLInputElement, levels: HTMLInputElement, seed: HTMLInputElement,
   *           make: HTMLButtonElement, cancel: HTMLButtonElement, progress: HTMLProgressElement,
   *           status: HTMLElement, list: HTMLElement, shown: HTMLElement, solution: HTMLButtonElement,
   *           download: HTMLButtonElement, print: HTMLButtonElement, printed: HTMLImageElement,
   *           save: (name: string, bytes: Uint8Array, type?: string) => void }} parts
   */
  constructor(parts) {
    this.parts = parts;
    this.design = parts.design;
    /** @type {AbortController | null} */
    this.controller = null;
    /** @type {Outcome | null} */
    this.outcome = null;
    /** The challenge shown, from 0. */
    this.current = -1;
    parts.make.addEventListener("click", () => this.make());
    parts.cancel.addEventListener("click", () => this.controller?.abort());
    parts.solution.addEventListener("click", () => this.showSolution());
    parts.download.addEventListener("click", () => {
      if (this.outcome) parts.save(`${this.design.options.name}-challenges.svg`, this.outcome.cards, "image/svg+xml");
    });
    parts.print.addEventListener("click", () => this.print());
    this.#showOutcome(null);
  }

  /** polychallenge's options from the fields, as its command line takes them. */
  options() {
    const { count, levels, seed } = this.parts;
    return ["--count", count.value.trim(), "--levels", levels.value.trim(), "--seed", seed.value.trim()];
  }

  async make() {
    const { progress, status, cancel, make } = this.parts;
    this.controller?.abort();
    const controller = new AbortController();
    this.controller = controller;
    this.#showOutcome(null);
    progress.value = 0;
    cancel.disabled = false;
    make.disabled = true;
    status.textContent = "Making challenges…";
    const read = this.readings.of("text");
    const source = { text: read.text, reading: read.reading && "grid" in read.reading ? read.reading : null };
    const { args, files } = puzzleInput(this.design);
    const workers = Math.max(1, Math.min(navigator.hardwareConcurrency || 2, 8));
    let result = null;
    try {
      result = await engine.makeChallenges([...args, ...this.options(), "--cards", cardsFile], files, {
        workers,
        signal: controller.signal,
        onProgress: ({ found, wanted }) => {
          if (controller.signal.aborted) return;
          progress.value = Math.min(1, found / wanted);
          status.textContent = `${found} of ${wanted} distinct challenges to choose from`;
        },
      });
    } catch (e) {
      if (!controller.signal.aborted) status.textContent = `Making the challenges failed: ${e.message ?? e}`;
    }
    if (this.controller !== controller) return;
    this.controller = null;
    cancel.disabled = true;
    make.disabled = false;
    if (controller.signal.aborted) {
      status.textContent = "Cancelled: no challenges made";
      return;
    }
    if (!result) return;
    if (result.status !== 0 || !result.challenges) {
      status.textContent = messageOf(result);
      return;
    }
    progress.value = 1;
    status.textContent = result.header.trimEnd();
    await this.#showOutcome({ ...source, challenges: result.challenges, cards: result.files[cardsFile] });
  }

  get readings() {
    return this.parts.readings;
  }

  /** Lists the challenges of outcome, each a button (nothing for null). @param {Outcome | null} outcome */
  async #showOutcome(outcome) {
    const { list, shown, solution, download, print } = this.parts;
    this.outcome = outcome;
    this.current = -1;
    list.replaceChildren();
    shown.textContent = "";
    solution.hidden = true;
    download.disabled = print.disabled = !outcome?.cards;
    if (!outcome) return;
    const lane = engine.readLane();
    for (const [k, made] of outcome.challenges.entries()) {
      const reading = await engine.readDrawing(made.board, lane);
      if (this.outcome !== outcome) return;
      const button = document.createElement("button");
      button.type = "button";
      // Named by its caption; the level is its description.
      button.title = `Level ${made.level}: ${made.toPlace.length} to place`;
      if (reading && "grid" in reading) button.append(thumbnail(reading, this.readings.of("text").colours));
      const caption = document.createElement("span");
      caption.textContent = `Challenge ${k + 1}`;
      button.append(caption);
      button.addEventListener("click", () => this.show(k));
      list.append(button);
    }
  }

  /** Shows challenge k (from 0) as the drawing: its placed pieces, the others to place. @param {number} k */
  show(k) {
    const outcome = this.outcome;
    if (!outcome) return;
    const made = outcome.challenges[k];
    this.current = k;
    this.design.setText(withBlock(outcome.text, outcome.reading, blockOf(made.board)), { source: "challenge" });
    this.parts.shown.textContent = `Challenge ${k + 1}, level ${made.level}: place ${made.toPlace.join(" ")}`;
    this.parts.solution.hidden = false;
  }

  showSolution() {
    const outcome = this.outcome;
    if (!outcome || this.current < 0) return;
    const made = outcome.challenges[this.current];
    this.design.setText(withBlock(outcome.text, outcome.reading, blockOf(made.solution)), { source: "solution" });
    this.parts.shown.textContent = `Solution ${this.current + 1}`;
  }

  // The cards in the page's print view: the page prints them alone, a paper to a page.
  print() {
    const outcome = this.outcome;
    if (!outcome?.cards) return;
    const { printed } = this.parts;
    URL.revokeObjectURL(printed.src);
    printed.src = URL.createObjectURL(new Blob([/** @type {BlobPart} */ (outcome.cards)], { type: "image/svg+xml" }));
    document.body.classList.add("printing-cards");
    const done = () => document.body.classList.remove("printing-cards");
    window.addEventListener("afterprint", done, { once: true });
    printed.decode().then(
      () => window.print(),
      () => done(),
    );
  }
}
