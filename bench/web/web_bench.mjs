// The page's click against a floor in the same browser run: the same chart drawn
// by plain JavaScript into an ImageData and put on a canvas of the same device
// size. Medians of batches of clicks, at device pixel ratios 1 and 2, in Debian's
// Chromium (headless); also the page's size and the time to its first click.
//   node bench/web/web_bench.mjs build/web/randomchart.html [batches]
import { createRequire } from 'node:module';
import { pathToFileURL, fileURLToPath } from 'node:url';
import path from 'node:path';
import fs from 'node:fs';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../tests/web/package.json'));
const { chromium } = require('playwright-core');

const page_file = path.resolve(process.argv[2] || 'build/web/randomchart.html');
const batches = Number(process.argv[3] || 40);
const perBatch = 10;

// Runs in the page: the floor's chart, and both timings.
function measure({ batches, perBatch }) {
  const image = document.querySelector('.rc-image');
  const id = Module.rcElements.indexOf(image);
  const ratio = window.devicePixelRatio;
  const W = Math.ceil(372 * ratio), H = Math.ceil(350 * ratio);

  // MT19937 seeded with 0, as the program's generator.
  const mt = new Uint32Array(624);
  let index = 624;
  mt[0] = 0;
  for (let i = 1; i < 624; ++i) mt[i] = (Math.imul(1812433253, mt[i - 1] ^ (mt[i - 1] >>> 30)) + i) >>> 0;
  const next = () => {
    if (index >= 624) {
      for (let i = 0; i < 624; ++i) {
        const y = (mt[i] & 0x80000000) | (mt[(i + 1) % 624] & 0x7fffffff);
        mt[i] = mt[(i + 397) % 624] ^ (y >>> 1) ^ (y & 1 ? 0x9908b0df : 0);
      }
      index = 0;
    }
    let y = mt[index++];
    y ^= y >>> 11; y ^= (y << 7) & 0x9d2c5680; y ^= (y << 15) & 0xefc60000; y ^= y >>> 18;
    return y >>> 0;
  };
  const random301 = () => Math.floor((next() * 301) / 4294967296);

  const canvas = document.createElement('canvas');
  canvas.width = W; canvas.height = H;
  const ctx = canvas.getContext('2d');
  const data = new ImageData(W, H);
  const words = new Uint32Array(data.data.buffer);  // little-endian: 0xAABBGGRR
  const fill = (x0, y0, x1, y1, r, g, b) => {
    x0 = Math.max(0, x0); y0 = Math.max(0, y0); x1 = Math.min(W, x1); y1 = Math.min(H, y1);
    if (x0 >= x1) return;
    const word = (0xff000000 | (b << 16) | (g << 8) | r) >>> 0;
    if (x1 - x0 > 64) {
      for (let y = y0; y < y1; ++y) words.fill(word, y * W + x0, y * W + x1);
      return;
    }
    for (let y = y0; y < y1; ++y) for (let i = y * W + x0, e = y * W + x1; i < e; ++i) words[i] = word;
  };
  const end = (v, pen) => Math.round((v + 0.5) * ratio - pen / 2) + (pen >> 1);
  const line = (ax, ay, bx, by, pen, r, g, b) => {
    let x = end(ax, pen), y = end(ay, pen);
    const tx = end(bx, pen), ty = end(by, pen);
    const dx = Math.abs(tx - x), sx = x < tx ? 1 : -1, dy = -Math.abs(ty - y), sy = y < ty ? 1 : -1;
    const half = pen >> 1;
    let err = dx + dy;
    for (;;) {
      fill(x - half, y - half, x - half + pen, y - half + pen, r, g, b);
      if (x === tx && y === ty) break;
      const e2 = 2 * err;
      if (e2 >= dy) { err += dy; x += sx; }
      if (e2 <= dx) { err += dx; y += sy; }
    }
  };
  const text = (s, x, y) => {
    const font = 12 * ratio + 'px sans-serif';
    const m = new OffscreenCanvas(1, 1).getContext('2d');
    m.font = font;
    const metrics = m.measureText(s);
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
    const w = Math.ceil(metrics.width), h = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
    const g = new OffscreenCanvas(w, h).getContext('2d');
    g.font = font;
    g.fillText(s, 0, ascent);
    const a = g.getImageData(0, 0, w, h).data;
    for (let row = 0; row < h; ++row) for (let col = 0; col < w; ++col)
      if (a[(row * w + col) * 4 + 3] >= 128) fill(x + col, y + row, x + col + 1, y + row + 1, 255, 0, 0);
      else fill(x + col, y + row, x + col + 1, y + row + 1, 255, 255, 255);
  };
  const floorClick = () => {
    fill(0, 0, W, H, 255, 255, 255);
    const pen1 = Math.max(1, Math.round(ratio));
    let S = 0, prev = random301();
    S += prev;
    for (let i = 2; i <= 365; ++i) {
      const v = random301();
      S += v;
      line(i - 1, 350 - prev, i, 350 - v, pen1, 0, 0, 255);
      prev = v;
    }
    const M = Math.floor(S / 365);
    line(0, 350 - M, 365, 350 - M, Math.max(1, Math.round(3 * ratio)), 255, 0, 0);
    text(String(Number((S / 365).toPrecision(15))), Math.round(280 * ratio), Math.round((350 - M - 20) * ratio));
    ctx.putImageData(data, 0, 0);
  };
  const programClick = () => {
    Module._rc_image_input(id, 5, 0, 0, 0, 0);
    Module._rc_image_paint(id);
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

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
  const html = fs.readFileSync(page_file);
  console.log(`page: ${(html.length / 1024).toFixed(1)} KiB, ${(zlib.gzipSync(html, { level: 9 }).length / 1024).toFixed(1)} KiB gzip-compressed`);
  for (const ratio of [1, 2]) {
    const context = await browser.newContext({ deviceScaleFactor: ratio });
    const page = await context.newPage();
    await page.addInitScript(() => {
      new MutationObserver((_, observer) => {
        if (document.querySelector('.rc-image') && !window.rcReadyAt) {
          window.rcReadyAt = performance.now();
          observer.disconnect();
        }
      }).observe(document, { childList: true, subtree: true });
    });
    await page.goto(pathToFileURL(page_file).href);
    await page.waitForSelector('.rc-image');
    const ready = await page.evaluate(() => window.rcReadyAt);
    const r = await page.evaluate(measure, { batches: Math.ceil(batches / 4), perBatch });
    console.log(`ratio ${ratio}: first click possible ${ready.toFixed(0)} ms after navigation; ` +
                `click ${(r.program * 1000).toFixed(0)} us, floor ${(r.floor * 1000).toFixed(0)} us, ` +
                `ratio ${(r.program / r.floor).toFixed(2)}`);
    await context.close();
  }
} finally {
  await browser.close();
}
