// Solves an exact-cover matrix written by polysolve_matrix with the npm package
// dancing-links, and prints "COUNT MILLISECONDS": the number of exact covers and the time
// from handing the rows to the solver to the last cover found (reading the file not counted).
//
//   node polysolve_dlx.mjs MODULE_DIR MATRIX_FILE
import fs from "fs";
import path from "path";
import { pathToFileURL } from "url";

const [moduleDir, matrixFile] = process.argv.slice(2);
const entry = path.join(moduleDir, "node_modules", "dancing-links", "built", "lib", "index.js");
const { DancingLinks } = await import(pathToFileURL(entry).href);

const lines = fs.readFileSync(matrixFile, "utf8").trim().split("\n");
const [items] = lines[0].split(" ").map(Number);
const rows = lines.slice(1).map((line) => line.split(" ").map(Number));

const start = process.hrtime.bigint();
const solver = new DancingLinks().createSolver({ columns: items });
for (const row of rows) solver.addSparseConstraint(0, row);
let count = 0;
for (const solution of solver.createGenerator()) {
  if (solution) count++;
}
const milliseconds = Number(process.hrtime.bigint() - start) / 1e6;
console.log(`${count} ${milliseconds.toFixed(1)}`);
