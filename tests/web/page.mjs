// The built page in a browser engine (engines.mjs), and what the tests read of it:
// the picture's device pixels, the accessibility tree, the live region.
import { pathToFileURL } from 'node:url';
import path from 'node:path';
import pngjs from 'pngjs';

const { PNG } = pngjs;

const build = process.env.RANDOMCHART_WEB_BUILD;
if (!build) throw new Error('RANDOMCHART_WEB_BUILD names the web build folder');
export const pageUrl = pathToFileURL(path.join(build, 'randomchart.html')).href;
export const testPageUrl = pathToFileURL(path.join(build, 'randomchart-test.html')).href;

// The picture area's place in the form, and the form's size, in logical pixels:
// CSS pixels where the page is as wide as the form.
export const IMAGE = { left: 16, top: 20, width: 372, height: 350 };
export const FORM = { width: 411, height: 426 };
export const FIRST_MEAN = '152.476712328767';
export const SECOND_MEAN = '149.046575342466';
// What screen readers are told of the first two charts: the mean, then a summary.
export const FIRST_SAID = `Mean ${FIRST_MEAN}; 365 points, lowest 1 at point 199, highest 300 at point 299`;
export const SECOND_SAID = `Mean ${SECOND_MEAN}; 365 points, lowest 0 at point 77, highest 298 at point 3`;
// How to use the chart, in its description until it has been heard.
export const HINT = 'Space draws a chart, arrows move through it, P plays it, H lists the keys';

export { launch, cannot, cannotRatio, ENGINE } from './engines.mjs';

// A fresh page, loaded and ready for its first click. Options: `url`, `ratio`
// (device pixels a CSS pixel), `touch`, and `init` (with `initArg`), run in the
// page before its own script.
export async function open(browser, { url = pageUrl, ...options } = {}) {
  const page = await browser.open(url, options);
  await page.waitForFunction(() => document.querySelector('.rc-image') !== null);
  return page;
}

// An element's box in CSS pixels: { x, y, width, height }.
export function boundingBox(page, selector) {
  return page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  }, selector);
}

// The error report: whether it is open, its text, and its OK button pressed
// with the pointer, as a person closes it.
export function reportOpen(page) {
  return page.evaluate(() => document.getElementById('rc-error')?.open ?? false);
}
export function reportText(page) {
  return page.evaluate(() => document.getElementById('rc-error').textContent);
}
// Waits until that report has closed: the dialog shut, or showing the next.
export async function closeReport(page) {
  const before = await reportText(page);
  const ok = await boundingBox(page, '#rc-error button');
  await page.mouse.click(ok.x + ok.width / 2, ok.y + ok.height / 2);
  await page.waitForFunction((text) => {
    const dialog = document.getElementById('rc-error');
    return !dialog.open || dialog.textContent !== text;
  }, before);
  await settle(page);
}

export function clickImage(page, x, y, options) {
  return page.mouse.click(IMAGE.left + x, IMAGE.top + y, options);
}

// Waits for the frames after an input to be painted.
export function settle(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// What the page's live regions said last ("" before anything): one of them
// holds it, the rest are silent.
export function spoken(page) {
  return page.evaluate(() => [...document.querySelectorAll('[aria-live]')].map((r) => r.textContent)
    .join('').replace(/\u00a0/g, ''));
}

// The canvas's device pixels: { width, height, ratio, scale, at(x, y) -> [r, g, b] }
// with (x, y) a logical pixel, read at its centre. `scale` is the device pixels
// a logical pixel covers: the ratio, times the fit on a screen narrower than
// the form.
export async function picture(page) {
  // As a PNG: the raw pixels of a picture at ratio 3 take the browser a second
  // to hand over as text.
  const { width, height, ratio, scale, png } = await page.evaluate((formWidth) => {
    const canvas = document.querySelector('.rc-image canvas');
    const fit = Math.min(1, document.documentElement.clientWidth / formWidth);
    return { width: canvas.width, height: canvas.height, ratio: window.devicePixelRatio,
             scale: window.devicePixelRatio * fit, png: canvas.width ? canvas.toDataURL('image/png') : '' };
  }, FORM.width);
  const { at: device } = png ? decodePng(Buffer.from(png.slice(png.indexOf(',') + 1), 'base64')) : { at: () => [] };
  const at = (x, y) => device(Math.floor((x + 0.5) * scale), Math.floor((y + 0.5) * scale));
  return { width, height, ratio, scale, at, device };
}

export const BLUE = [0, 0, 255];
export const RED = [255, 0, 0];
export const WHITE = [255, 255, 255];
export const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

// The first chart's pixels that no other drawing covers, as the desktop's
// end-to-end tests read them; returns what is off, or "".
export function firstChartFault(p) {
  const expect = (x, y, want) => (same(p.at(x, y), want) ? '' : `(${x}, ${y}) is ${p.at(x, y)}`);
  for (const [x, y] of [[0, 185], [2, 172], [3, 135]]) {
    const fault = expect(x, y, BLUE);
    if (fault) return fault;
  }
  for (const x of [0, 150, 270, 364])
    for (const y of [197, 198, 199]) {
      const fault = expect(x, y, RED);
      if (fault) return fault;
    }
  let red = 0;
  for (let y = 178; y < 190; ++y) for (let x = 280; x < 372; ++x) red += same(p.at(x, y), RED);
  return red > 40 ? '' : `the label has only ${red} red pixels`;
}

// What is wrong on screen (a screenshot of the viewport at its device pixels)
// around the picture area, whose box in CSS pixels is `box` at `ratio` device
// pixels a CSS pixel: a pixel of it neither white, blue nor red, or any pixel
// outside its device box (its edges at the nearest device pixels) that differs
// from the form's colour. "" when nothing is. What lies past the screenshot's
// edges is not seen.
export function pictureOnScreenFault(shot, box, ratio) {
  const device = { left: Math.round(box.x * ratio), top: Math.round(box.y * ratio),
                   right: Math.round((box.x + box.width) * ratio), bottom: Math.round((box.y + box.height) * ratio) };
  const background = shot.at(2, 2);
  const stray = [];
  for (let y = device.top - 4; y < Math.min(device.bottom + 4, shot.height); ++y)
    for (let x = device.left - 4; x < Math.min(device.right + 4, shot.width); ++x) {
      const inside = x >= device.left && x < device.right && y >= device.top && y < device.bottom;
      if (!inside && !same(shot.at(x, y), background)) stray.push(`${x},${y}`);
      if (inside && ![WHITE, BLUE, RED].some((c) => same(shot.at(x, y), c)))
        return `the picture's pixel ${x},${y} on screen is ${shot.at(x, y)}`;
    }
  if (stray.length) return `${stray.length} pixels outside the picture area, first ${stray.slice(0, 5)}`;
  const corner = [device.right - 1, device.bottom - 1];
  if (corner[1] < shot.height && !same(shot.at(...corner), WHITE)) return "the picture does not reach its area's corner";
  return '';
}

// The point cursor's marker canvas over the picture: how many of its device
// pixels hold ink inside the logical rectangle {left, top, right, bottom}, and
// in all; 0 and 0 when there is none.
export function markerInk(page, rect) {
  return page.evaluate(({ rect, formWidth }) => {
    const marker = document.querySelector('.rc-image .rc-marker');
    if (!marker || !marker.width) return { inside: 0, all: 0 };
    const scale = window.devicePixelRatio * Math.min(1, document.documentElement.clientWidth / formWidth);
    const data = marker.getContext('2d').getImageData(0, 0, marker.width, marker.height).data;
    let inside = 0, all = 0;
    for (let y = 0; y < marker.height; ++y)
      for (let x = 0; x < marker.width; ++x) {
        if (!data[(y * marker.width + x) * 4 + 3]) continue;
        ++all;
        inside += x >= rect.left * scale && x < rect.right * scale && y >= rect.top * scale && y < rect.bottom * scale;
      }
    return { inside, all };
  }, { rect, formWidth: FORM.width });
}

// Decodes a PNG (a screenshot): { width, height, at(x, y) }, its pixels as
// stored, with no colour management.
export function decodePng(png) {
  const { width, height, data } = PNG.sync.read(png);
  return { width, height, at: (x, y) => { const i = (y * width + x) * 4; return [data[i], data[i + 1], data[i + 2]]; } };
}
