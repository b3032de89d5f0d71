// Keeps the design: stores it with its history in local storage after each change, opens a
// shared link (at load, and when one is pasted into the open tab) as a step that can be undone,
// clears the fragment once it is read, and makes links to the design.

import { linkTo, linkedDesign, storeDesign } from "./keep.js";

// Changes come in bursts (a drag); the store follows once they pause.
const storeDelay = 250;

export class Keeper {
  /**
   * @param {{ design: import("./design.js").Design, notice: import("./notice.js").Notice,
   *           storage: Storage, copyButton: HTMLButtonElement, linkField: HTMLInputElement }} parts
   */
  constructor({ design, notice, storage, copyButton, linkField }) {
    this.design = design;
    this.notice = notice;
    this.storage = storage;
    this.linkField = linkField;
    /** @type {ReturnType<typeof setTimeout> | null} */
    this.timer = null;
    this.lost = "";
    design.listen(({ final }) => final && this.storeSoon());
    addEventListener("pagehide", () => this.storeNow());
    addEventListener("hashchange", () => this.openLink());
    copyButton.addEventListener("click", () => this.copyLink());
  }

  storeSoon() {
    if (this.timer === null) this.timer = setTimeout(() => this.storeNow(), storeDelay);
  }

  storeNow() {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    const lost = storeDesign(this.storage, this.design.state, this.design.history);
    if (lost === this.lost) return;
    this.lost = lost;
    if (lost === "design") {
      this.notice.show(
        "The browser's storage is full or refused: this design is not kept, and is lost on reload (it stays on this page).",
      );
    } else if (lost === "history") {
      this.notice.show("The browser's storage is full: the design is kept, its undo steps are not.");
    } else {
      this.notice.clear();
    }
  }

  /** Opens the design of the address's fragment, if it has one, and clears the fragment. */
  openLink() {
    const read = linkedDesign(location);
    if (!read) return;
    history.replaceState(null, "", location.pathname + location.search);
    if ("fault" in read) {
      this.notice.show(`The link was not opened: ${read.fault}.`);
      return;
    }
    this.design.replace(read.design, "link");
    this.storeNow();
    this.notice.show("Opened a shared design.", { label: "Back to your design", run: () => this.design.undo() });
  }

  async copyLink() {
    const link = linkTo(location, this.design.state);
    this.linkField.value = link;
    try {
      await navigator.clipboard.writeText(link);
    } catch {
      // Without the clipboard the link stands in its field, selected for copying.
      this.linkField.select();
    }
  }
}
