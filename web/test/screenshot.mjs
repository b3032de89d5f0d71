// Takes the README's picture of the designer page: node web/test/screenshot.mjs [OUT.png]
// (default docs/designer.png), from the built site with the pentominoes counted.
import path from "node:path";
import { launch, openPage, serve, siteFolder } from "./browser.mjs";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const out = process.argv[2] ?? path.join(root, "docs/designer.png");
const site = await serve(siteFolder());
const browser = await launch();
const page = await openPage(browser, site.url);
await page.setViewport({ width: 1400, height: 900 });
await page.waitForFunction(() => document.body.dataset.viewRuns !== undefined);
await page.click('aria/Count solutions[role="button"]');
await page.waitForFunction(() =>
  /^\d+ solutions\n/.test(document.querySelector('[aria-label="Count result"]').textContent),
);
// Clicking the button scrolled it into view: the picture shows the page from its top.
await page.evaluate(() => window.scrollTo(0, 0));
await new Promise((r) => setTimeout(r, 300));
await page.screenshot({ path: out });
await browser.close();
await site.close();
console.log(`wrote ${out}`);
