// One engine in a worker, for a count that must not hold up the page: runs polysolve once
// and posts its result back.
import { run } from "./engine.js";

self.onmessage = async ({ data }) => {
  const result = await run("polysolve", data.args, data.files);
  self.postMessage(result);
};
