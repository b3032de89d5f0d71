// Builds the designer page into a site folder: node build.mjs SITE. The engine's own build
// puts engine.js and its binary into the same folder; the page loads them from there.
import * as esbuild from "esbuild";
import { copyFile, mkdir } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, "..", "build-web", "site"));
await mkdir(site, { recursive: true });
await esbuild.build({
  entryPoints: { page: path.join(here, "src", "main.js"), calls_worker: path.join(here, "src", "calls_worker.js") },
  bundle: true,
  format: "esm",
  target: "es2022",
  minify: true,
  sourcemap: true,
  external: ["./engine.js"],
  loader: { ".txt": "text" },
  outdir: site,
  logLevel: "warning",
});
await copyFile(path.join(here, "index.html"), path.join(site, "index.html"));
await copyFile(path.join(here, "page.css"), path.join(site, "page.css"));
