// The page's start-up against a floor: from navigation to the picture area on
// screen and ready for a click (shown, and a frame after it), each load in a
// fresh browser context, alternating with a plain page of the same size whose
// script makes the same form and picture area and binds a click that draws the
// same chart. Medians and their ratio, in Debian's Chromium or Firefox (headless;
// RANDOMCHART_ENGINE=firefox, as for the browser tests).
//   node bench/web/startup.mjs build/web/randomchart.html [runs]
import { pathToFileURL, fileURLToPath } from 'node:url';
import path from 'node:path';
import fs from 'node:fs';
import os from 'node:os';
import zlib from 'node:zlib';
import { floorChart } from './floor_chart.mjs';

import { ENGINE, launch } from '../../tests/web/engines.mjs';

// The floor page for `page_file`: its head and a plain script that makes the
// same form and picture area; `padded`, with a string that brings it to the
// page's size (what is left then is the work, not the weight).
export function floorPage(page_file, { padded = false } = {}) {
  const size = fs.statSync(page_file).size;
  const head = fs.readFileSync(page_file, 'utf8').match(/^[\s\S]*?<\/head>/)[0];
  const script = `
(() => {
  const floorChart = ${floorChart.toString()};
  const form = document.createElement('div');
  form.className = 'rc-form';
  Object.assign(form.style, {width: '411px', height: '426px'});
  const image = document.createElement('div');
  image.className = 'rc-image';
  Object.assign(image.style, {left: '16px', top: '20px', width: '372px', height: '350px'});
  image.tabIndex = 0;
  const canvas = document.createElement('canvas');
  image.appendChild(canvas);
  form.appendChild(image);
  document.body.appendChild(form);
  image.focus({preventScroll: true});
  let click = null;
  image.addEventListener('click', () => (click ||= floorChart(canvas, window.devicePixelRatio || 1))());
})();
var rcPadding = "`;
  const tail = `";\n</script>\n</body>\n</html>\n`;
  const start = `${head}\n<body>\n<script>${script}`;
  const pad = padded ? Math.max(0, size - Buffer.byteLength(start) - Buffer.byteLength(tail)) : 0;
  const filler = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  return start + filler.repeat(Math.ceil(pad / filler.length)).slice(0, pad) + tail;
}

// Runs in each page before its own script: the time (ms after navigation) the
// picture area is first shown, and that of the next frame; and, once a click
// has come, when its chart is drawn (the page describes it, the floor sizes its
// canvas) and the frame after that, when it is on the screen. With `click`,
// the picture area is clicked as it shows, in the task that shows it: a
// person quick enough, with no harness's round trip in between.
function watchReady(click) {
  const drawn = new MutationObserver((changes) => {
    if (window.rcChartAt) return;
    const chart = changes.some((c) => (c.attributeName === 'aria-description' &&
                                       (c.target.getAttribute('aria-description') || '').startsWith('Mean')) ||
                                      (c.attributeName === 'width' && c.target.tagName === 'CANVAS' &&
                                       !document.querySelector('#rc-wasm')));
    if (!chart) return;
    drawn.disconnect();
    requestAnimationFrame(() => { window.rcChartAt = performance.now(); });
  });
  drawn.observe(document, { subtree: true, attributes: true, attributeFilter: ['aria-description', 'width'] });
  const shown = () => {
    const image = document.querySelector('.rc-image');
    return image && !image.closest('[hidden]') && image.getClientRects().length > 0;
  };
  const observer = new MutationObserver(() => {
    if (window.rcShownAt || !shown()) return;
    window.rcShownAt = performance.now();
    observer.disconnect();
    if (click) {
      const image = document.querySelector('.rc-image');
      const r = image.getBoundingClientRect();
      const at = { bubbles: true, cancelable: true, view: window, detail: 1, button: 0,
                   clientX: r.left + 100, clientY: r.top + 100 };
      for (const type of ['mousedown', 'mouseup', 'click']) image.dispatchEvent(new MouseEvent(type, at));
    }
    requestAnimationFrame(() => { window.rcReadyAt = performance.now(); });
  });
  observer.observe(document, { childList: true, subtree: true, attributes: true });
}

// With `click`, the picture area is clicked the moment it shows, and the time
// its chart is on the screen is given too.
export async function measureStartup(browser, url, { click = false } = {}) {
  const page = await browser.open(url, { init: watchReady, initArg: click });  // a fresh context
  try {
    if (click) await page.waitForFunction(() => window.rcChartAt);
    await page.waitForFunction(() => window.rcReadyAt);
    return await page.evaluate(() => ({ shown: window.rcShownAt, ready: window.rcReadyAt, chart: window.rcChartAt }));
  } finally {
    await page.close();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

// Medians for the page, its plain floor and the floor padded to the page's size,
// loaded in turn (each round in another order, so that load hits all alike).
export async function startupFigures(browser, page_file, runs, log = () => {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rc-floor-'));
  const urls = { page: pathToFileURL(page_file).href };
  for (const [side, padded] of [['floor', false], ['padded', true]]) {
    const file = path.join(dir, `${side}.html`);
    fs.writeFileSync(file, floorPage(page_file, { padded }));
    urls[side] = pathToFileURL(file).href;
  }
  const sides = Object.keys(urls);
  const times = Object.fromEntries(sides.map((side) => [side, []]));
  try {
    for (const side of sides) await measureStartup(browser, urls[side]);  // warm
    for (let run = 0; run < runs; ++run) {
      const order = sides.map((_, i) => sides[(i + run) % sides.length]);
      for (const side of run % 2 ? order.reverse() : order)
        times[side].push(await measureStartup(browser, urls[side]));
      log(run, times);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  const of = (side, key) => median(times[side].map((t) => t[key]));
  return {
    page: of('page', 'ready'), floor: of('floor', 'ready'), padded: of('padded', 'ready'),
    pageShown: of('page', 'shown'), floorShown: of('floor', 'shown'),
  };
}

// Medians, for the page and its plain floor loaded in turn, of the time from
// navigation to the first chart on the screen for a person who clicks the
// picture area the moment it shows.
export async function firstChartFigures(browser, page_file, runs) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rc-floor-'));
  const floor = path.join(dir, 'floor.html');
  fs.writeFileSync(floor, floorPage(page_file));
  const urls = { page: pathToFileURL(page_file).href, floor: pathToFileURL(floor).href };
  const times = { page: [], floor: [] };
  try {
    for (const side in urls) await measureStartup(browser, urls[side], { click: true });  // warm
    for (let run = 0; run < runs; ++run) {
      const order = run % 2 ? ['floor', 'page'] : ['page', 'floor'];
      for (const side of order) times[side].push((await measureStartup(browser, urls[side], { click: true })).chart);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  return { page: median(times.page), floor: median(times.floor) };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const page_file = path.resolve(process.argv[2] || 'build/web/randomchart.html');
  const runs = Number(process.argv[3] || 30);
  const browser = await launch();
  try {
    const html = fs.readFileSync(page_file);
    console.log(`page: ${(html.length / 1024).toFixed(1)} KiB, ${(zlib.gzipSync(html, { level: 9 }).length / 1024).toFixed(1)} KiB gzip-compressed`);
    const r = await startupFigures(browser, page_file, runs);
    console.log(`${ENGINE} start-up (median of ${runs}, fresh context each): ready ${r.page.toFixed(1)} ms, ` +
                `floor ${r.floor.toFixed(1)} ms, ratio ${(r.page / r.floor).toFixed(2)} ` +
                `(shown ${r.pageShown.toFixed(1)} ms against ${r.floorShown.toFixed(1)} ms); ` +
                `the floor padded to the page's size ${r.padded.toFixed(1)} ms, ratio ${(r.page / r.padded).toFixed(2)}`);
    const c = await firstChartFigures(browser, page_file, runs);
    console.log(`${ENGINE} first chart on the screen after a click the moment the picture area shows ` +
                `(median of ${runs}): ${c.page.toFixed(1)} ms, floor ${c.floor.toFixed(1)} ms, ` +
                `ratio ${(c.page / c.floor).toFixed(2)}`);
  } finally {
    await browser.close();
  }
}
