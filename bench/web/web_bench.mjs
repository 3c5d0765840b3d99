// The page's click against a floor in the same browser run: the same chart drawn
// by plain JavaScript into an ImageData and put on a canvas of the same device
// size. Medians of batches of clicks, at device pixel ratios 1 and 2, in Debian's
// Chromium or Firefox (headless; RANDOMCHART_ENGINE=firefox, as for the browser
// tests); also the page's size, the time to its first click and its start-up
// against a plain page's (startup.mjs).
//   node bench/web/web_bench.mjs build/web/randomchart.html [batches]
import { pathToFileURL } from 'node:url';
import path from 'node:path';
import fs from 'node:fs';
import zlib from 'node:zlib';
import { floorChart } from './floor_chart.mjs';
import { startupFigures } from './startup.mjs';

import { ENGINE, launch } from '../../tests/web/engines.mjs';

const page_file = path.resolve(process.argv[2] || 'build/web/randomchart.html');
const batches = Number(process.argv[3] || 40);
const perBatch = 10;

// Runs in the page: the floor's chart, and both timings.
function measure({ batches, perBatch }) {
  const id = document.querySelector('.rc-image').rcWindow;
  const ratio = window.devicePixelRatio;
  const floorCanvas = document.createElement('canvas');
  floorCanvas.style.position = 'absolute';
  document.body.appendChild(floorCanvas);  // laid out, as the page's is
  const floorClick = window.rcFloorChart(floorCanvas, ratio);
  const programClick = () => {
    _rc_press(id);
    _rc_paint(id);
  };

  const median = (xs) => xs.sort((a, b) => a - b)[xs.length >> 1];
  const time = (click) => {
    for (let i = 0; i < 20; ++i) click();  // warm
    const out = [];
    for (let b = 0; b < batches; ++b) {
      const t0 = performance.now();
      for (let i = 0; i < perBatch; ++i) click();
      out.push((performance.now() - t0) / perBatch);
    }
    return out;
  };
  // Alternating batches, so that a busy moment hits both sides alike.
  const program = [], floor = [];
  for (let round = 0; round < 4; ++round) {
    program.push(...time(programClick));
    floor.push(...time(floorClick));
  }
  return { ratio, program: median(program), floor: median(floor) };
}

const browser = await launch();
try {
  const html = fs.readFileSync(page_file);
  console.log(`page: ${(html.length / 1024).toFixed(1)} KiB, ${(zlib.gzipSync(html, { level: 9 }).length / 1024).toFixed(1)} KiB gzip-compressed`);
  for (const ratio of [1, 2]) {
    const page = await browser.open(pathToFileURL(page_file).href, { ratio, init: () => {
      new MutationObserver((_, observer) => {
        if (document.querySelector('.rc-image') && !window.rcReadyAt) {
          window.rcReadyAt = performance.now();
          observer.disconnect();
        }
      }).observe(document, { childList: true, subtree: true });
    } });
    await page.waitForFunction(() => window.rcReadyAt);
    const ready = await page.evaluate(() => window.rcReadyAt);
    await page.evaluate(`window.rcFloorChart = ${floorChart}`);
    const r = await page.evaluate(measure, { batches: Math.ceil(batches / 4), perBatch });
    console.log(`${ENGINE}, ratio ${ratio}: first click possible ${ready.toFixed(0)} ms after navigation; ` +
                `click ${(r.program * 1000).toFixed(0)} us, floor ${(r.floor * 1000).toFixed(0)} us, ` +
                `ratio ${(r.program / r.floor).toFixed(2)}`);
    await page.close();
  }
  const runs = 20;
  const s = await startupFigures(browser, page_file, runs);
  console.log(`start-up (median of ${runs}, in turn with a plain page and that page padded to this one's size): ` +
              `${s.page.toFixed(0)} ms, floor ${s.floor.toFixed(0)} ms, ratio ${(s.page / s.floor).toFixed(2)}; ` +
              `padded ${s.padded.toFixed(0)} ms, ratio ${(s.page / s.padded).toFixed(2)}`);
} finally {
  await browser.close();
}
