// Headless Chromium for the page's tests and benchmark: the built site served from a local
// port, a browser with a profile of its own, and pages whose downloads land in a folder.
import { spawnSync } from "node:child_process";
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".map": "application/json",
  ".png": "image/png",
};

// The folder of the built site: PUZZLE_SITE, else build-web/site of this checkout.
export function siteFolder() {
  const here = path.dirname(new URL(import.meta.url).pathname);
  return process.env.PUZZLE_SITE ?? path.resolve(here, "../../build-web/site");
}

// Ends a test program that needs the built site and has none with status 77 (skipped), or under
// CI with a failure.
export function skipUnlessBuilt() {
  if (fs.existsSync(path.join(siteFolder(), "engine.js"))) return;
  if (process.env.CI) {
    console.log(`FAILED: no site in ${siteFolder()}; under CI the engine's tests must run`);
    process.exit(1);
  }
  console.log(`no site in ${siteFolder()}: build it with cmake --workflow --preset web; skipped`);
  process.exit(77);
}

// Ends a test program that cannot run here (no site, no browser) with status 77, which the
// test run counts as skipped; under CI (CI set) such a test fails instead.
export function skipUnlessReady() {
  let why = null;
  if (!fs.existsSync(path.join(siteFolder(), "index.html"))) {
    why = `no site in ${siteFolder()}: build it with cmake --workflow --preset web`;
  } else {
    try {
      chromiumPath();
    } catch (e) {
      why = e.message;
    }
  }
  if (!why) return;
  if (process.env.CI) {
    console.log(`FAILED: ${why}; under CI the browser tests must run`);
    process.exit(1);
  }
  console.log(`${why}; skipped`);
  process.exit(77);
}

// Serves folder on a free local port; resolves to { url, close }.
export function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-store",
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

function onPath(name) {
  for (const dir of (process.env.PATH ?? "").split(path.delimiter)) {
    const file = path.join(dir, name);
    if (dir && fs.existsSync(file)) return file;
  }
  return null;
}

// The browser to drive: CHROMIUM, else Debian's chromium or chromium-headless-shell.
export function chromiumPath() {
  const given = process.env.CHROMIUM;
  if (given) return given;
  for (const name of ["chromium", "chromium-headless-shell", "chromium-browser"]) {
    const found = onPath(name);
    if (found) return found;
  }
  throw new Error("no chromium on the PATH: install Debian's chromium, or set CHROMIUM");
}

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "designer-profile-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--enable-unsafe-swiftshader",
    "--use-angle=swiftshader",
    "--window-size=1400,1000",
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    userDataDir: profile,
    args,
    defaultViewport: { width: 1400, height: 1000 },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A profile of its own (storage, downloads) in browser: its pages keep nothing of another's,
// and their downloads go into a fresh folder (context.downloads).
export async function newProfile(browser) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "designer-downloads-"));
  const context = await browser.createBrowserContext({
    downloadBehavior: { policy: "allow", downloadPath: downloads },
  });
  context.downloads = downloads;
  return context;
}

// A new page of a browser or a profile, at url.
export async function openPage(context, url) {
  const page = await context.newPage();
  page.downloads = context.downloads;
  page.on("pageerror", (e) => console.error("page error:", e.message));
  if (url) await page.goto(url, { waitUntil: "load" });
  return page;
}

// Waits for a file of that name to be complete in the page's download folder.
export async function downloaded(page, name, timeout = 10000) {
  const file = path.join(page.downloads, name);
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (fs.existsSync(file) && !fs.existsSync(file + ".crdownload")) return fs.readFileSync(file);
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`${name} was not downloaded`);
}

// The control of that role and accessible name, once it is there.
export const control = (page, role, name) => page.waitForSelector(`aria/${name}[role="${role}"]`);

// Replaces a text box's whole content, as a paste does.
export async function setTextBox(page, name, text) {
  const box = await control(page, "textbox", name);
  await box.focus();
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  await page.keyboard.sendCharacter(text);
}

// The page in a profile of its own (nothing kept from another test), once the engine has
// read its design and shown it; page.close() closes the profile.
export async function freshPage(browser, url) {
  const context = await newProfile(browser);
  const page = await openPage(context, url);
  page.close = () => context.close();
  await page.waitForFunction(() => document.body.dataset.viewRuns !== undefined);
  return page;
}

// A native program's run in cwd: the one its upper-case name (POLYMESH) names, else the
// program on the PATH.
export function native(program, args, cwd) {
  const result = spawnSync(process.env[program.toUpperCase()] ?? program, args, { cwd });
  if (result.error) throw new Error(`${program} could not be started: ${result.error.message}`);
  return result;
}

// The built site served and a browser launched for the tests of one suite (before and after
// are node:test's hooks): { site, browser } once they have run.
export function siteAndBrowser(before, after) {
  const ready = { site: null, browser: null };
  before(async () => {
    ready.site = await serve(siteFolder());
    ready.browser = await launch();
  });
  after(async () => {
    await ready.browser?.close();
    await ready.site?.close();
  });
  return ready;
}

// The value of the text box of that accessible name.
export const textOf = (page, name = "Drawing") => page.$eval(`aria/${name}[role="textbox"]`, (e) => e.value);

// Replaces a text box's whole content at once (a large text typed would take minutes).
export async function pasteText(page, name, text) {
  await page.$eval(
    `aria/${name}[role="textbox"]`,
    (box, text) => {
      box.value = text;
      box.dispatchEvent(new Event("input"));
    },
    text,
  );
}

// Waits until the element of that id has a text that pattern matches.
export const waitForText = (page, id, pattern) =>
  page.waitForFunction((i, p) => new RegExp(p).test(document.getElementById(i).textContent), {}, id, pattern.source);

// A new folder under parent, holding files ({ name: content }).
export function folderWith(parent, files) {
  const folder = fs.mkdtempSync(path.join(parent, "native-"));
  for (const [name, content] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), content);
  return folder;
}
