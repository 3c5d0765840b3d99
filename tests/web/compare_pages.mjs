// Two builds of the page, picture for picture: in the engine of
// RANDOMCHART_ENGINE, at device pixel ratios 1, 1.25, 2 and 3, the first and
// the second chart of each, compared device pixel for device pixel. For a
// change that must not change what the page shows.
//   RANDOMCHART_ENGINE=firefox node tests/web/compare_pages.mjs OLD_BUILD NEW_BUILD
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [before, after] = process.argv.slice(2).map((build) => path.resolve(build));
if (!before || !after) throw new Error('usage: compare_pages.mjs OLD_BUILD NEW_BUILD');
process.env.RANDOMCHART_WEB_BUILD ??= after;
const { launch, open, clickImage, settle, picture, cannotRatio, ENGINE } = await import('./page.mjs');

// The device pixels of each chart drawn on the page, in order.
async function charts(browser, build, ratio) {
  const page = await open(browser, { url: pathToFileURL(path.join(build, 'randomchart.html')).href, ratio });
  const shown = [];
  for (let i = 0; i < 2; ++i) {
    // Far apart in place and time: never a double click.
    if (i > 0) await page.waitForTimeout(800);
    await clickImage(page, 100 + 150 * i, 100 + 100 * i);
    await settle(page);
    shown.push(await picture(page));
  }
  await page.close();
  return shown;
}

function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return `${a.width}x${a.height} against ${b.width}x${b.height}`;
  let differ = 0;
  let first = null;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      const p = a.device(x, y), q = b.device(x, y);
      if (p[0] !== q[0] || p[1] !== q[1] || p[2] !== q[2]) {
        ++differ;
        first ??= `${x},${y}`;
      }
    }
  return differ ? `${differ} pixels differ, the first at ${first}` : '';
}

const browser = await launch();
let failed = false;
try {
  for (const ratio of [1, 1.25, 2, 3]) {
    if (cannotRatio(ratio)) {
      console.log(`${ENGINE} at ${ratio}: ${cannotRatio(ratio)}`);
      continue;
    }
    const [old, fresh] = [await charts(browser, before, ratio), await charts(browser, after, ratio)];
    for (const [i, chart] of old.entries()) {
      const fault = difference(chart, fresh[i]);
      failed ||= Boolean(fault);
      console.log(`${ENGINE} at ${ratio}, chart ${i + 1} (${chart.width}x${chart.height}): ${fault || 'identical'}`);
    }
  }
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
