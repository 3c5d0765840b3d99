// The web's own audit of the page: Lighthouse (npm) against Debian's Chromium,
// served over http as a site would serve it. Its accessibility, best practices
// and SEO must each score 100, for a desktop and for a phone, before the first
// chart and after it. Snapshot mode: the page paints nothing contentful before
// its first click, which a navigation audit would take for a page that failed.
//   RANDOMCHART_WEB_BUILD=build/web node tests/web/lighthouse.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { snapshot } from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

const build = process.env.RANDOMCHART_WEB_BUILD;
if (!build) throw new Error('RANDOMCHART_WEB_BUILD names the web build folder');
const CATEGORIES = ['accessibility', 'best-practices', 'seo'];
const FORMS = {
  desktop: desktopConfig.settings,
  mobile: {},  // Lighthouse's default: a phone
};

let server;
let browser;
let url;
before(async () => {
  const page = fs.readFileSync(path.join(build, 'randomchart.html'));
  // The page alone: any other address (robots.txt, say) is not found.
  server = http.createServer((request, response) => {
    if (request.url !== '/randomchart.html') {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(page);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  url = `http://127.0.0.1:${server.address().port}/randomchart.html`;
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The categories' scores (0 to 100) and the audits that cost each its points.
async function audit(page, settings) {
  const result = await snapshot(page, {
    config: { extends: 'lighthouse:default', settings: { ...settings, onlyCategories: CATEGORIES } },
  });
  const { categories, audits } = result.lhr;
  return Object.fromEntries(CATEGORIES.map((id) => {
    const lost = categories[id].auditRefs
      .filter((ref) => ref.weight > 0 && audits[ref.id].score !== null && audits[ref.id].score < 1)
      .map((ref) => `${ref.id}: ${audits[ref.id].title}`);
    return [id, { score: Math.round(categories[id].score * 100), lost }];
  }));
}

for (const [form, settings] of Object.entries(FORMS)) {
  test(`Lighthouse scores 100 in ${CATEGORIES.join(', ')} on a ${form}, before and after a click`, async () => {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForSelector('.rc-image');
    for (const when of ['before a click', 'after a click']) {
      if (when === 'after a click') {
        await page.click('.rc-image');
        await page.waitForFunction(() => [...document.querySelectorAll('.rc-live')].some((r) => r.textContent));
      }
      const scores = await audit(page, settings);
      for (const [id, { score, lost }] of Object.entries(scores))
        assert.equal(score, 100, `${form}, ${when}: ${id} scores ${score}: ${lost.join('; ')}`);
    }
    await page.close();
  });
}
