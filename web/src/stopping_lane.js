// A lane of calls to workers in which the newest call wins and a newer call also ends the one
// under way, for the view's meshes: what was asked of an older design is of no use once a
// newer one comes, and making it can take seconds.

/**
 * What the lane needs of a worker (engine_calls.js's CallWorker): whether it is ready, a promise
 * of that, its calls (null once stopped), and its end.
 * @typedef {{ started: boolean, ready: Promise<unknown>, call: (call: string, args: unknown[]) => Promise<any>,
 *   stop: () => void }} LaneWorker
 */

/**
 * A lane in which a newer call also ends the one under way: its worker is stopped, and a spare
 * worker, started beforehand with an engine of its own, takes the newer call at once. While the
 * spare is still starting, the call under way goes on and the newest call waits, as in a Lane.
 * An ended or dropped call resolves to null.
 */
export class StoppingLane {
  /** @param {() => LaneWorker} start starts a worker */
  constructor(start) {
    this.start = start;
    this.worker = start();
    this.spare = start();
    /** @type {LaneWorker | null} the worker of the call under way */
    this.busy = null;
    /** @type {{ call: string, args: unknown[], resolve: (r: any) => void } | null} */
    this.queued = null;
    /** How many calls were ended under way. */
    this.stops = 0;
  }

  /** @param {string} call @param {unknown[]} args @returns {Promise<any>} */
  request(call, args) {
    this.queued?.resolve(null);
    return new Promise((resolve) => {
      this.queued = { call, args, resolve };
      this.#next();
    });
  }

  #next() {
    if (!this.queued) return;
    if (this.busy) {
      if (!this.spare.started) {
        this.spare.ready.then(
          () => this.#next(),
          () => {},
        );
        return;
      }
      this.busy.stop();
      this.stops++;
      this.worker = this.spare;
      this.spare = this.start();
    }
    const { call, args, resolve } = this.queued;
    this.queued = null;
    const worker = this.worker;
    this.busy = worker;
    worker
      .call(call, args)
      .then(resolve, (error) => resolve(Promise.reject(error)))
      .finally(() => {
        if (this.busy !== worker) return;
        this.busy = null;
        this.#next();
      });
  }
}
