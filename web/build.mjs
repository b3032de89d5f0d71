// Builds the designer page into a site folder: node build.mjs SITE. The engine's own build
// puts engine.js and its binary into the same folder; the page loads them from there.
import * as esbuild from "esbuild";
import { copyFile, mkdir, readFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, "..", "build-web", "site"));
await mkdir(site, { recursive: true });

// "gallery:designs": the gallery of examples/gallery/gallery.json, each design with its text
// (and its region's) as a string.
const examples = path.join(here, "..", "examples");
const gallery = {
  name: "gallery",
  setup(build) {
    build.onResolve({ filter: /^gallery:designs$/ }, () => ({ path: "designs", namespace: "gallery" }));
    build.onLoad({ filter: /.*/, namespace: "gallery" }, async () => {
      const manifest = path.join(examples, "gallery", "gallery.json");
      const designs = JSON.parse(await readFile(manifest, "utf8"));
      const read = (file) => readFile(path.join(examples, file), "utf8");
      const files = [manifest];
      for (const design of designs) {
        design.text = await read(design.file);
        files.push(path.join(examples, design.file));
        if (design.region) {
          design.regionText = await read(design.region);
          files.push(path.join(examples, design.region));
        }
      }
      return { contents: JSON.stringify(designs), loader: "json", watchFiles: files };
    });
  },
};
await esbuild.build({
  entryPoints: {
    page: path.join(here, "src", "main.js"),
    calls_worker: path.join(here, "src", "calls_worker.js"),
    view_worker: path.join(here, "src", "view_worker.js"),
  },
  bundle: true,
  format: "esm",
  target: "es2022",
  minify: true,
  sourcemap: true,
  external: ["./engine.js"],
  loader: { ".txt": "text" },
  plugins: [gallery],
  outdir: site,
  logLevel: "warning",
});
await copyFile(path.join(here, "index.html"), path.join(site, "index.html"));
await copyFile(path.join(here, "page.css"), path.join(site, "page.css"));
