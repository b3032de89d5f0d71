import { test } from "node:test";
import assert from "node:assert/strict";
import { StoppingLane } from "../../src/stopping_lane.js";

// A worker whose calls answer only when the test says so, and whose start the test ends.
function fakeWorker(log) {
  const worker = { id: log.workers++, started: false, stopped: false, calls: [] };
  worker.ready = new Promise((resolve) => (worker.begin = () => resolve((worker.started = true))));
  worker.call = (call, args) =>
    new Promise((resolve) => worker.calls.push({ args, answer: (r) => resolve(worker.stopped ? null : r) }));
  worker.stop = () => {
    worker.stopped = true;
    for (const c of worker.calls) c.answer(null);
  };
  log.all.push(worker);
  return worker;
}
const settle = () => new Promise((r) => setTimeout(r));

// A lane on fake workers: its first worker ready, its spare not yet; all the workers it started.
function fakeLane() {
  const log = { workers: 0, all: [] };
  const lane = new StoppingLane(() => fakeWorker(log));
  const [first, spare] = log.all;
  first.begin();
  return { lane, first, spare, started: log.all };
}

test("a newer call ends the one under way on a ready spare, which answers the newer one", async () => {
  const { lane, first, spare, started } = fakeLane();
  spare.begin();
  const old = lane.request("viewMeshes", ["old"]);
  await settle();
  const newer = lane.request("viewMeshes", ["new"]);
  await settle();
  assert.equal(await old, null);
  assert.ok(first.stopped);
  assert.deepEqual(
    spare.calls.map((c) => c.args),
    [["new"]],
  );
  spare.calls[0].answer("made");
  assert.equal(await newer, "made");
  assert.equal(lane.stops, 1);
  // A new spare was started for the next newer call.
  assert.equal(started.length, 3);
});

test("while the spare starts, the call under way goes on, and of the calls waiting only the newest runs", async () => {
  const { lane, first, spare } = fakeLane();
  const running = lane.request("viewMeshes", ["1"]);
  await settle();
  const dropped = lane.request("viewMeshes", ["2"]);
  const newest = lane.request("viewMeshes", ["3"]);
  await settle();
  assert.equal(await dropped, null);
  assert.equal(first.stopped, false);
  first.calls[0].answer("one");
  assert.equal(await running, "one");
  await settle();
  // The call under way ended by itself: the newest takes the same worker, and nothing is stopped.
  assert.deepEqual(
    first.calls.map((c) => c.args),
    [["1"], ["3"]],
  );
  first.calls[1].answer("three");
  assert.equal(await newest, "three");
  assert.equal(lane.stops, 0);
  assert.equal(spare.calls.length, 0);
});

test("a spare that becomes ready while a call is under way ends it for the newest call waiting", async () => {
  const { lane, first, spare } = fakeLane();
  const running = lane.request("viewMeshes", ["1"]);
  await settle();
  const newest = lane.request("viewMeshes", ["2"]);
  await settle();
  assert.equal(first.stopped, false);
  spare.begin();
  await settle();
  assert.equal(await running, null);
  assert.ok(first.stopped);
  spare.calls[0].answer("two");
  assert.equal(await newest, "two");
  assert.equal(lane.stops, 1);
});
