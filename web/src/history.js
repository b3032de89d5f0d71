// The design's undo history: the states before the current one (past) and those undone
// (future), newest last, as plain values that can be kept with the design.

/** @template T */
export class History {
  /** @param {{ past?: T[], future?: T[], limit?: number }} [from] */
  constructor({ past = [], future = [], limit = History.limit } = {}) {
    this.limit = limit;
    /** @type {T[]} */
    this.past = past.slice(-limit);
    /** @type {T[]} */
    this.future = future.slice(-limit);
  }

  /** Records the state that a change replaced; the undone states are dropped. @param {T} state */
  push(state) {
    this.past.push(state);
    if (this.past.length > this.limit) this.past.splice(0, this.past.length - this.limit);
    this.future = [];
  }

  /** The state before current, which goes to the future; null with nothing to undo. @param {T} current */
  undo(current) {
    const state = this.past.pop();
    if (state === undefined) return null;
    this.future.push(current);
    return state;
  }

  /** The state undone last, current going back to the past; null with nothing to redo. @param {T} current */
  redo(current) {
    const state = this.future.pop();
    if (state === undefined) return null;
    this.past.push(current);
    return state;
  }

  get canUndo() {
    return this.past.length > 0;
  }
  get canRedo() {
    return this.future.length > 0;
  }

  toJSON() {
    return { past: this.past, future: this.future };
  }
}

/** Steps kept: at least this many edits can be undone, also after a reload. */
History.limit = 200;
