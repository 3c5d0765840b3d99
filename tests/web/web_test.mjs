// The page as people use it, in a real browser (each engine Debian ships, see engines.mjs):
// opened from file://, clicked, tapped, used with the keyboard, zoomed, read by
// the accessibility tree, and with an error in a test build of it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import {
  launch, open, clickImage, settle, spoken, picture, firstChartFault, decodePng, same, boundingBox, markerInk,
  reportOpen, reportText, closeReport, cannot, cannotRatio, ENGINE, pictureOnScreenFault,
  IMAGE, FORM, FIRST_SAID, SECOND_SAID, HINT, WHITE, RED, pageUrl, testPageUrl,
} from './page.mjs';
import { behaviours, run } from './conformance.mjs';

let browser;
before(async () => { browser = await launch(); });

// The ratios of these that the engine can be given; each it cannot is named,
// and a case left with none is skipped.
function possibleRatios(t, ratios) {
  const possible = ratios.filter((r) => !cannotRatio(r));
  for (const r of ratios) if (cannotRatio(r)) t.diagnostic(`${ENGINE}: ${cannotRatio(r)}`);
  if (possible.length === 0) t.skip(`${ENGINE} can be given none of the ratios ${ratios.join(', ')}`);
  return possible;
}
after(async () => { await browser?.close(); });

// The behaviours every backend shares, each on a fresh page; those of pixels at
// each ratio.
for (const behaviour of behaviours()) {
  test(`conformance ${behaviour.id}`, async (t) => {
    t.diagnostic(behaviour.title);
    for (const ratio of behaviour.pixels ? possibleRatios(t, [1, 2]) : [1]) await run(browser, behaviour, ratio);
  });
}

test('the page is Form1, its picture area in place and empty', async () => {
  const page = await open(browser);
  assert.equal(await page.evaluate(() => document.title), 'Form1');
  const box = await boundingBox(page, '.rc-image');
  assert.deepEqual(box, { x: IMAGE.left, y: IMAGE.top, width: IMAGE.width, height: IMAGE.height });
  const form = await boundingBox(page, '.rc-form');
  assert.deepEqual(form, { x: 0, y: 0, width: 411, height: 426 });
  const shot = await decodePng(await page.screenshot({ clip: { x: 0, y: 0, width: 411, height: 426 } }));
  const background = shot.at(5, 5);
  for (const [x, y] of [[0, 0], [186, 175], [371, 349]])
    assert.deepEqual(shot.at(IMAGE.left + x, IMAGE.top + y), background, `picture area at ${x},${y}`);
  assert.deepEqual(page.errors, []);
});

test('the first click draws the first chart', async () => {
  const page = await open(browser);
  await clickImage(page, 100, 100);
  await settle(page);
  const p = await picture(page);
  assert.equal(firstChartFault(p), '');
  assert.equal(await spoken(page), FIRST_SAID);
  assert.deepEqual(page.errors, []);
  if (process.env.RANDOMCHART_SCREENSHOT)
    await page.screenshot({ path: process.env.RANDOMCHART_SCREENSHOT, clip: { x: 0, y: 0, width: 411, height: 426 } });
});

// A person who clicks the moment the picture area shows, in the task that
// shows it: before the page has had a moment of its own (in Chromium, before
// its first frame and its reading of the language, here German's).
test('a click the moment the picture area shows is drawn once, as the first chart, in its language', async () => {
  const page = await open(browser, {
    init: () => {
      Object.defineProperty(Navigator.prototype, 'language', { get: () => 'de-DE' });
      const shown = new MutationObserver(() => {
        const image = document.querySelector('.rc-image');
        if (!image || image.closest('[hidden]') || !image.getClientRects().length) return;
        shown.disconnect();
        const r = image.getBoundingClientRect();
        const at = { bubbles: true, cancelable: true, view: window, detail: 1, button: 0,
                     clientX: r.left + 100, clientY: r.top + 100 };
        for (const type of ['mousedown', 'mouseup', 'click']) image.dispatchEvent(new MouseEvent(type, at));
        window.rcClicked = true;
      });
      shown.observe(document, { childList: true, subtree: true, attributes: true });
    },
  });
  await settle(page);
  assert.equal(await page.evaluate(() => window.rcClicked), true, 'clicked as it showed');
  assert.equal(firstChartFault(await picture(page)), '');
  assert.equal(await spoken(page), FIRST_SAID.replace('.', ','));
  assert.deepEqual(page.errors, []);
});

test('served over http, the page works as from disk', async () => {
  const file = fileURLToPath(pageUrl);
  const server = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const page = await open(browser, { url: `http://127.0.0.1:${server.address().port}/randomchart.html` });
    await clickImage(page, 100, 100);
    await settle(page);
    assert.equal(await spoken(page), FIRST_SAID);
    assert.deepEqual(page.errors, []);
  } finally {
    server.close();
  }
});

// A press begun on the form reaches the chart only with its release: only a
// press the chart saw begin may end in a click there.
async function pressOnFormReleasedOnChart(page) {
  await page.mouse.move(5, 5);
  await page.mouse.down();
  await page.mouse.move(IMAGE.left + 100, IMAGE.top + 100, { steps: 3 });
  await page.mouse.up();
  await settle(page);
}

test('after a right click on the chart, or a pan that began on it, a press begun on the form and released on the chart draws nothing',
     async (t) => {
  const page = await open(browser, { touch: !cannot('gestures') });
  await clickImage(page, 100, 100, { button: 'right' });
  await pressOnFormReleasedOnChart(page);
  assert.equal(await spoken(page), '', 'after a right click');
  if (cannot('gestures')) {
    t.diagnostic(`${ENGINE}: ${cannot('gestures')}; the pan is left out`);
  } else {
    // The browser takes the sweep over as a pan (pointercancel).
    await page.sweep(IMAGE.left + 100, IMAGE.top + 100, -40, -40);
    await pressOnFormReleasedOnChart(page);
    assert.equal(await spoken(page), '', 'after a pan');
  }
  assert.equal((await picture(page)).width, 0, 'something was drawn');
  await clickImage(page, 200, 200);
  await settle(page);
  assert.equal(await spoken(page), FIRST_SAID);
});

test('a tap draws the first chart', { skip: cannot('touch') }, async () => {
  const page = await open(browser, { touch: true });
  await page.touchscreen.tap(IMAGE.left + 100, IMAGE.top + 100);
  await settle(page);
  assert.equal(await spoken(page), FIRST_SAID);
  assert.equal(firstChartFault(await picture(page)), '');
});

test('the picture area has the focus from the start, its ring outside it once a key is used', async () => {
  const page = await open(browser);
  const clip = { x: 0, y: 0, width: 411, height: 426 };
  // Given once the page has loaded, for screen readers to say it.
  await page.waitForFunction(() => document.activeElement?.className === 'rc-image');
  const before = await decodePng(await page.screenshot({ clip }));
  const around = [[IMAGE.left - 2, 100], [IMAGE.left + IMAGE.width + 1, 100], [100, IMAGE.top - 2],
                  [100, IMAGE.top + IMAGE.height + 1]];
  const background = before.at(5, 5);
  for (const [x, y] of around) assert.ok(same(before.at(x, y), background), `a ring at ${x},${y} before any key`);
  await page.keyboard.press('Shift');
  const ringed = await decodePng(await page.screenshot({ clip }));
  for (const [x, y] of around) assert.ok(!same(ringed.at(x, y), before.at(x, y)), `no ring at ${x},${y}`);
  for (let y = 0; y < IMAGE.height; y += 7)
    for (let x = 0; x < IMAGE.width; x += 7)
      assert.deepEqual(ringed.at(IMAGE.left + x, IMAGE.top + y), before.at(IMAGE.left + x, IMAGE.top + y),
                       `the ring drew on the picture at ${x},${y}`);
});

test('the arrows move a cursor over the chart, its marker over the picture, never in it; Escape and a new chart put it away',
     async (t) => {
  for (const ratio of possibleRatios(t, [1, 2])) {
    const page = await open(browser, { ratio });
    await page.keyboard.press('ArrowRight');
    await settle(page);
    assert.equal((await markerInk(page, { left: 0, top: 0, right: 372, bottom: 350 })).all, 0, 'a marker before any chart');
    await page.keyboard.press(' ');
    for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowRight');
    await settle(page);
    assert.equal(firstChartFault(await picture(page)), '', `at ${ratio}: the marker drew into the picture`);
    // Point 3 (215) lies at (3, 135): the ring around it, the value above and right.
    const ink = await markerInk(page, { left: 0, top: 115, right: 40, bottom: 141 });
    assert.ok(ink.inside > 20 * ratio && ink.inside === ink.all,
              `at ${ratio}: the marker is not at point 3: ${JSON.stringify(ink)}`);
    await page.keyboard.press('End');
    await settle(page);
    // Point 365 (173) lies at (365, 177): the value goes left of it.
    const end = await markerInk(page, { left: 330, top: 155, right: 372, bottom: 184 });
    assert.ok(end.inside > 20 * ratio && end.inside === end.all, `at ${ratio}: not at point 365: ${JSON.stringify(end)}`);
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal((await markerInk(page, { left: 0, top: 0, right: 372, bottom: 350 })).all, 0, `at ${ratio}: after Escape`);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal((await markerInk(page, { left: 0, top: 0, right: 372, bottom: 350 })).all, 0, `at ${ratio}: after a new chart`);
    // Idle, the page runs nothing: with braille on and a step's tone played
    // out (or, with no sound output, given up as lost), no frame and no timer
    // is asked for in a second.
    await page.keyboard.press('b');
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(1500);
    const asked = await page.evaluate(() => new Promise((done) => {
      const real = { requestAnimationFrame, setTimeout, setInterval };
      let count = 0;
      const counted = (name) => (...args) => { count += 1; return real[name].apply(window, args); };
      real.setTimeout.call(window, () => { Object.assign(window, real); done(count); }, 1000);
      Object.assign(window, Object.fromEntries(Object.keys(real).map((name) => [name, counted(name)])));
    }));
    assert.equal(asked, 0, `at ${ratio}: the idle page asked for frames or timers`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('at a device pixel ratio of 2 the first chart is drawn at twice its coordinates, not doubled', async () => {
  const page = await open(browser, { ratio: 2 });
  await clickImage(page, 186, 175);
  await settle(page);
  const p = await picture(page);
  assert.deepEqual([p.width, p.height], [744, 700]);
  assert.equal(firstChartFault(p), '');
  let mixed = 0, inked = 0;
  for (let y = 0; y + 1 < p.height; y += 2)
    for (let x = 0; x + 1 < p.width; x += 2) {
      const a = p.device(x, y);
      const flat = same(a, p.device(x + 1, y)) && same(a, p.device(x, y + 1)) && same(a, p.device(x + 1, y + 1));
      const ink = !same(a, WHITE) || !flat;
      inked += ink;
      mixed += ink && !flat;
    }
  assert.ok(mixed > inked / 10, `${mixed} of ${inked} blocks with ink are not one colour: pixel-doubled`);
});

test('every pixel is white, blue or red at ratios 1, 1.25, 1.5, 2 and 3', async (t) => {
  for (const ratio of possibleRatios(t, [1, 1.25, 1.5, 2, 3])) {
    const page = await open(browser, { ratio });
    await clickImage(page, 100, 100);
    await settle(page);
    const p = await picture(page);
    assert.deepEqual([p.width, p.height], [Math.ceil(372 * ratio), Math.ceil(350 * ratio)]);
    for (let y = 0; y < p.height; ++y)
      for (let x = 0; x < p.width; ++x) {
        const c = p.device(x, y);
        if (!same(c, WHITE) && !same(c, [0, 0, 255]) && !same(c, [255, 0, 0]))
          assert.fail(`at ${ratio} the pixel ${x},${y} is ${c}`);
      }
  }
});

test('a live change of the ratio draws the same chart again, crisp; the next click draws the second',
     { skip: cannot('liveRatio') }, async () => {
  const page = await open(browser);
  await clickImage(page, 100, 100);
  await settle(page);
  // As when the window moves to a screen at 200 %.
  await page.setRatio(2);
  await page.waitForFunction(() => document.querySelector('.rc-image canvas').width === 744);
  const p = await picture(page);
  assert.equal(p.ratio, 2);
  assert.equal(firstChartFault(p), '');
  assert.equal(await spoken(page), FIRST_SAID);
  await clickImage(page, 100, 100);
  await settle(page);
  assert.equal(await spoken(page), SECOND_SAID);
});

test('drawing past what the picture keeps as operations survives a change of ratio',
     { skip: cannot('liveRatio') }, async () => {
  const page = await open(browser, { url: testPageUrl });
  // 5,000 operations: rows 0 to 249, the first 4,096 of them (rows 0 to 204)
  // kept as pixels, the rest as operations.
  await page.evaluate(() => _rc_test_draw_rows(5000));
  await settle(page);
  await page.setRatio(2);
  await page.waitForFunction(() => document.querySelector('.rc-image canvas').width === 744);
  const p = await picture(page);
  for (const y of [0, 100, 204, 230, 249]) assert.deepEqual(p.at(5, y), [0, 0, 255], `row ${y} is lost`);
  assert.deepEqual(p.at(5, 250), [255, 255, 255]);
  assert.deepEqual(p.at(365, 100), [255, 255, 255]);
  assert.deepEqual(page.errors, []);
});

test('another button pressed and released during a click leaves the click as it is', async () => {
  const page = await open(browser);
  await page.mouse.move(IMAGE.left + 100, IMAGE.top + 100);
  await page.mouse.down();
  await page.mouse.down({ button: 'right' });
  await page.mouse.up({ button: 'right' });
  await page.mouse.up();
  await settle(page);
  assert.equal(await spoken(page), FIRST_SAID);
});

test('a double tap draws one chart, a tap later the second', { skip: cannot('touch') }, async () => {
  const page = await open(browser, { touch: true });
  await page.touchscreen.tap(IMAGE.left + 100, IMAGE.top + 100);
  await page.touchscreen.tap(IMAGE.left + 104, IMAGE.top + 102);
  await settle(page);
  assert.equal(await spoken(page), FIRST_SAID);
  await page.waitForTimeout(600);
  await page.touchscreen.tap(IMAGE.left + 100, IMAGE.top + 100);
  await settle(page);
  assert.equal(await spoken(page), SECOND_SAID);
});

test('in a language that Intl does not know, the page works with a decimal point', async () => {
  for (const language of ['C', 'POSIX', '']) {
    const page = await open(browser, {
      init: (tag) => Object.defineProperty(Navigator.prototype, 'language', { get: () => tag }),
      initArg: language,
    });
    await clickImage(page, 100, 100);
    await settle(page);
    assert.equal(await spoken(page), FIRST_SAID, `language "${language}"`);
    assert.deepEqual(page.errors, []);
  }
});

test('without the features the label is drawn with, it is drawn with what the browser has', async () => {
  const removals = {
    'font metrics': () => {
      for (const name of ['fontBoundingBoxAscent', 'fontBoundingBoxDescent'])
        Object.defineProperty(TextMetrics.prototype, name, { get: () => undefined });
    },
    OffscreenCanvas: () => { delete globalThis.OffscreenCanvas; },
  };
  for (const [what, remove] of Object.entries(removals)) {
    const page = await open(browser, { init: remove });
    await clickImage(page, 100, 100);
    await settle(page);
    assert.equal(firstChartFault(await picture(page)), '', `without ${what}`);
    assert.equal(await page.evaluate(() => document.getElementById('rc-error')), null, `a report without ${what}`);
    assert.deepEqual(page.errors, []);
  }
});

test('a browser that cannot run the program says so on the page', async () => {
  const page = await browser.open(pageUrl, {
    init: () => {
      WebAssembly.Module = function () { throw new Error('no WebAssembly here (injected)'); };
    },
  });
  await page.waitForFunction(() => document.readyState === 'complete');
  assert.equal(await page.evaluate(() => document.querySelector('[role=alert]')?.textContent),
               'Random Chart cannot start in this browser: no WebAssembly here (injected)');
  assert.equal(await page.evaluate(() => document.querySelector('.rc-form')), null);
});

test('a browser that compiles the program but cannot instantiate it says so on the page', async () => {
  const page = await browser.open(pageUrl, {
    init: () => {
      WebAssembly.instantiate = () => Promise.reject(new RangeError('no memory here (injected)'));
    },
  });
  await page.waitForFunction(() => document.querySelector('[role=alert]'));
  assert.equal(await page.evaluate(() => document.querySelector('[role=alert]').textContent),
               'Random Chart cannot start in this browser: no memory here (injected)');
  assert.equal(await page.evaluate(() => document.querySelector('.rc-form')), null);
});

test("an error thrown by the page's script during a click is reported, and the next click draws", async () => {
  const page = await open(browser, {
    init: () => {
      for (const type of [globalThis.OffscreenCanvasRenderingContext2D, CanvasRenderingContext2D]) {
        if (!type) continue;
        const real = type.prototype.getImageData;
        type.prototype.getImageData = function (...args) {
          if (!globalThis.rcFailedOnce) {
            globalThis.rcFailedOnce = true;
            throw new Error('glyphs cannot be read (injected)');
          }
          return real.apply(this, args);
        };
      }
    },
  });
  await clickImage(page, 100, 100);
  assert.equal(await reportOpen(page), true);
  assert.match(await reportText(page), /cannot draw the text: glyphs cannot be read \(injected\)/);
  await closeReport(page);
  await clickImage(page, 100, 100);
  await settle(page);
  assert.equal(await spoken(page), SECOND_SAID);
  assert.deepEqual(page.errors, []);
});

test('a report is named and described by its title and text; a second waits for the first to close', async () => {
  const page = await open(browser, { url: testPageUrl });
  await page.evaluate(() => {
    _rc_test_report(1);
    _rc_test_report(2);
  });
  const labelled = (attribute) => page.evaluate((a) => {
    const dialog = document.getElementById('rc-error');
    return document.getElementById(dialog.getAttribute(a))?.textContent;
  }, attribute);
  const focus = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.className);
  assert.equal(await reportOpen(page), true);
  assert.equal(await page.evaluate(() => document.getElementById('rc-error').getAttribute('aria-label')), 'Error');
  assert.equal(await labelled('aria-describedby'), 'report 1');
  // The report has the focus, so that screen readers read it; Return and Space
  // close it there, as its OK button would.
  assert.equal(await focus(), 'rc-error');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /report 2/.test(document.getElementById('rc-error').textContent));
  assert.equal(await reportOpen(page), true, 'the second report did not follow');
  assert.equal(await focus(), 'rc-error');
  // The focus comes back in the dialog's close event, a task after it closed:
  // waited for by a listener of our own, which runs after the page's.
  await page.evaluate(() => {
    const dialog = document.getElementById('rc-error');
    window.rcReportClosed = new Promise((resolve) => dialog.addEventListener('close', resolve, { once: true }));
  });
  await page.keyboard.press(' ');
  await page.evaluate(() => window.rcReportClosed.then(() => true));
  assert.equal(await reportOpen(page), false);
  assert.equal(await focus(), 'rc-image', 'the focus did not come back to the picture area');
  assert.equal(await spoken(page), '', 'a key that closed a report drew');
});

// The browser's languages, as the page reads them at start-up: the first with
// a catalog (a region taking its language), or English.
test("the page speaks the first of the browser's languages it has words for, and its lang follows", async () => {
  const cases = [
    { languages: ['pt-BR', 'es-MX', 'en'], lang: 'es', name: 'Gráfico', role: 'gráfico',
      description: 'Aún no hay nada dibujado', button: 'Aceptar' },
    { languages: ['ja', 'x!y'], lang: 'en', name: 'Chart', role: 'chart',
      description: 'Nothing drawn yet', button: 'OK' },
  ];
  for (const c of cases) {
    const page = await open(browser, {
      url: testPageUrl,
      init: (list) => Object.defineProperty(Navigator.prototype, 'languages', { get: () => list }),
      initArg: c.languages,
    });
    const shown = await page.evaluate(() => {
      const image = document.querySelector('.rc-image');
      return { lang: document.documentElement.lang, name: image.getAttribute('aria-label'),
        role: image.getAttribute('aria-roledescription'),
        description: image.getAttribute('aria-description') };
    });
    const what = `navigator.languages ${c.languages.join(',')}`;
    assert.equal(shown.lang, c.lang, what);
    assert.equal(shown.name, c.name, what);
    assert.equal(shown.role, c.role, what);
    assert.ok(shown.description.startsWith(c.description), `${what}: ${shown.description}`);
    await page.evaluate(() => _rc_test_report(1));
    assert.equal(await page.evaluate(() => document.querySelector('#rc-error button').textContent), c.button, what);
    await page.close();
  }
});

test('a canvas whose context comes back shows the last chart again, with no new values', async () => {
  const page = await open(browser);
  await clickImage(page, 100, 100);
  await settle(page);
  await page.evaluate(() => {
    const canvas = document.querySelector('.rc-image canvas');
    canvas.width = canvas.width;  // eslint-disable-line no-self-assign -- what a lost context leaves: nothing
    canvas.dispatchEvent(new Event('contextrestored'));
  });
  await settle(page);
  assert.equal(firstChartFault(await picture(page)), '');
  assert.equal(await spoken(page), FIRST_SAID);
});

test('at any zoom no pixel of the picture shows outside the picture area, however many charts', async (t) => {
  for (const ratio of possibleRatios(t, [0.8, 0.9, 1.1, 1.75])) {
    const page = await open(browser, { ratio });
    for (let i = 0; i < 30; ++i) await clickImage(page, 100 + (i % 5), 100);
    await settle(page);
    const shot = await decodePng(await page.screenshot({ clip: { x: 0, y: 0, width: 411, height: 426 }, scale: 'device' }));
    const box = { x: IMAGE.left, y: IMAGE.top, width: IMAGE.width, height: IMAGE.height };
    assert.equal(pictureOnScreenFault(shot, box, ratio), '', `at ${ratio}`);
  }
});

// The label's glyphs as a person sees them on screen: runs of columns that
// hold red, between the label's top and the mean line below it.
function labelGlyphs(shot, ratio) {
  const left = Math.round((IMAGE.left + 280) * ratio), right = Math.round((IMAGE.left + IMAGE.width) * ratio);
  const top = Math.round((IMAGE.top + 178) * ratio), bottom = Math.round((IMAGE.top + 196) * ratio);
  const glyphs = [];
  let glyph = null;
  for (let x = left; x < right; ++x) {
    const rows = [];
    for (let y = top; y < bottom; ++y) if (same(shot.at(x, y), RED)) rows.push(y);
    if (rows.length === 0) { glyph = null; continue; }
    if (!glyph) glyphs.push(glyph = { columns: [] });
    glyph.columns.push(rows);
  }
  for (const g of glyphs) {
    const rows = g.columns.flat();
    g.top = Math.min(...rows);
    g.bottom = Math.max(...rows);
    // The longest unbroken vertical stroke in any one column.
    g.stem = Math.max(...g.columns.map((c) => {
      let best = 1, run = 1;
      for (let i = 1; i < c.length; ++i) best = Math.max(best, run = c[i] === c[i - 1] + 1 ? run + 1 : 1);
      return best;
    }));
  }
  return glyphs;
}

// What keeps the first chart's label on screen from reading as its mean at
// `scale` device pixels a logical pixel, or "".
function labelFault(shot, scale) {
  const glyphs = labelGlyphs(shot, scale);
  if (glyphs.length < 8) return `the label shows ${glyphs.length} glyphs`;
  const [one, five, two, dot] = glyphs;
  const height = five.bottom - five.top + 1;
  if (one.stem < 0.7 * height) return `the 1 has no stem: ${one.stem} of ${height} pixels`;
  if (dot.bottom - dot.top + 1 > 0.3 * height) return `the separator is ${dot.bottom - dot.top + 1} pixels high`;
  if (Math.abs(dot.bottom - two.bottom) > Math.max(1, scale)) return 'the separator is off the line';
  return '';
}

test('the label reads as the mean: the 1 keeps its stem, the separator is a dot on the line', async (t) => {
  for (const ratio of possibleRatios(t, [1, 1.25, 2])) {
    const page = await open(browser, { ratio });
    await clickImage(page, 100, 100);
    await settle(page);
    const shot = await decodePng(await page.screenshot({ clip: { x: 0, y: 0, width: 411, height: 426 } }));
    assert.equal(labelFault(shot, ratio), '', `at ${ratio}`);
  }
});

// Phones' viewports in CSS pixels, upright: most Android phones and the smaller
// iPhones, and most other iPhones.
const PHONES = ENGINE === 'chromium' ? [[360, 740], [375, 667], [390, 844]] : [[375, 667]];

// What is wrong with the phone's screen now, or "": the form shown whole across
// the viewport's width at the fit (the width's share of the form's, never more
// than 1) with its picture area in proportion (its edges at the nearest device
// pixels) and on screen when `upright`, the first chart drawn at that scale,
// crisp, and its label legible.
async function phoneFault(page, upright) {
  const view = await page.evaluate(() => {
    const box = (s) => document.querySelector(s).getBoundingClientRect().toJSON();
    return { width: document.documentElement.clientWidth, height: innerHeight, ratio: devicePixelRatio,
             form: box('.rc-form'), image: box('.rc-image') };
  });
  const fit = Math.min(1, view.width / FORM.width);
  const edge = (logical) => Math.round(logical * fit * view.ratio) / view.ratio;
  const near = (a, b) => Math.abs(a - b) < 0.05;
  const { image } = view;
  if (!near(view.form.right, edge(FORM.width)) || !near(image.left, edge(IMAGE.left)) ||
      !near(image.top, edge(IMAGE.top)) || !near(image.right, edge(IMAGE.left + IMAGE.width)) ||
      !near(image.bottom, edge(IMAGE.top + IMAGE.height)))
    return `at a fit of ${fit.toFixed(3)} the form is ${view.form.width} wide, its picture area ${JSON.stringify(image)}`;
  if (view.form.right > view.width + 0.05) return `the form reaches ${view.form.right} of ${view.width}`;
  if (upright && view.image.bottom > view.height) return `the picture area reaches ${view.image.bottom} of ${view.height}`;
  const p = await picture(page);
  const chart = firstChartFault(p);
  if (chart) return `the first chart at a scale of ${p.scale.toFixed(3)}: ${chart}`;
  // The form's part of the screen: a whole phone's screen at ratio 3 is 12 MB of pixels.
  const clip = { x: 0, y: 0, width: Math.min(Math.ceil(view.form.right), view.width),
                 height: Math.min(Math.ceil(view.form.bottom), view.height) };
  const shot = await decodePng(await page.screenshot({ clip }));
  return pictureOnScreenFault(shot, view.image, view.ratio) || labelFault(shot, p.scale);
}

test('on a phone the form shows whole and crisp, a tap draws the first chart, turned it is drawn again at the new fit',
     async (t) => {
  if (cannot('touch')) t.diagnostic(`${ENGINE}: ${cannot('touch')}; a click takes the tap's place`);
  for (const ratio of possibleRatios(t, [1, 3]))
    for (const [width, height] of PHONES) {
      const phone = `${width} x ${height} at ${ratio}`;
      const page = await open(browser, { ratio, touch: !cannot('touch'), phone: { width, height } });
      assert.deepEqual(await page.evaluate(() => [innerWidth, innerHeight]), [width, height], `${phone}: the viewport`);
      await page.waitForFunction(() => document.activeElement?.className === 'rc-image');
      const box = await boundingBox(page, '.rc-image');
      await page.mouse.move(box.x + box.width - 2, box.y + 10);
      await page.mouse.down();
      await page.mouse.move(box.x + box.width + 2, box.y + 10);
      await page.mouse.up();
      await settle(page);
      assert.equal(await spoken(page), '', `${phone}: a press released past the picture area drew`);
      const tap = cannot('touch') ? (x, y) => page.mouse.click(x, y) : (x, y) => page.touchscreen.tap(x, y);
      await tap(box.x + box.width / 2, box.y + box.height / 2);
      await settle(page);
      assert.equal(await spoken(page), FIRST_SAID, `${phone}: the tap drew no chart`);
      if (!cannot('accessibilityTree')) {
        const chart = findNode(await page.accessibilityTree(), 'Chart');
        assert.deepEqual([chart?.role.value, property(chart, 'focusable')], ['slider', true], `${phone}: the chart`);
      }
      assert.equal(await phoneFault(page, true), '', phone);
      if (process.env.RANDOMCHART_PHONE_SCREENSHOTS)
        await page.screenshot({ path: `${process.env.RANDOMCHART_PHONE_SCREENSHOTS}/${ENGINE}-${width}x${height}-${ratio}.png` });
      await page.turn();
      await page.waitForFunction((w) => innerWidth === w, height);
      await settle(page);
      assert.equal(await phoneFault(page, false), '', `${phone} turned`);
      assert.equal(await spoken(page), FIRST_SAID, `${phone} turned: a new chart`);
      await page.close();
    }
});

test('on a phone zoomed in the picture is drawn for the device pixels it covers; a sweep from it pans and draws nothing',
     { skip: cannot('gestures') }, async () => {
  const page = await open(browser, { ratio: 1, touch: true, phone: { width: 360, height: 740 } });
  const box = await boundingBox(page, '.rc-image');
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await settle(page);
  const before = await picture(page);
  await page.pinchZoom(2);
  await page.waitForFunction(() => visualViewport.scale === 2);
  await settle(page);
  const zoomed = await picture(page);
  assert.ok(Math.abs(zoomed.width - 2 * before.width) <= 2,
            `zoomed in twice, the picture is ${zoomed.width} device pixels wide, was ${before.width}`);
  const offset = () => page.evaluate(() => [visualViewport.offsetLeft, visualViewport.offsetTop]);
  const [left, top] = await offset();
  const on = { x: box.x + box.width / 4, y: box.y + box.height / 4 };  // in the zoomed-in view
  assert.ok(on.x > left && on.x < left + 180 && on.y > top && on.y < top + 370);
  await page.sweep(on.x, on.y, -60, -60);
  await settle(page);
  assert.notDeepEqual(await offset(), [left, top], 'the sweep from the picture area did not pan');
  assert.equal(await spoken(page), FIRST_SAID, 'the sweep drew a chart');
  await page.close();
});

function findNode(nodes, name) {
  return nodes.find((n) => n.name?.value === name && !n.ignored);
}
function property(node, name) {
  return node.properties?.find((p) => p.name === name)?.value.value;
}

// A slider, so that screen readers hand it the keys, described as a chart; its
// description always the chart it shows, its value the point cursor's point.
test('screen readers find a chart named Chart whose description is always the chart it shows and whose value is the point',
     { skip: cannot('accessibilityTree') }, async () => {
  const page = await open(browser);
  const tree = () => page.accessibilityTree();
  const chart = async () => findNode(await tree(), 'Chart');
  const found = await chart();
  assert.ok(found, 'no node named Chart');
  assert.equal(found.role.value, 'slider');
  assert.equal(property(found, 'focusable'), true);
  assert.equal(found.description?.value, `Nothing drawn yet; ${HINT}`, 'how to use it, for the focus to come');
  assert.equal(await page.evaluate(() => document.querySelector('.rc-image').getAttribute('aria-roledescription')), 'chart');
  assert.equal(await page.evaluate(() => document.hasFocus()), true, 'the page has the focus');
  await page.waitForFunction(() => document.activeElement?.className === 'rc-image');
  const image = (action) => page.evaluate((a) => document.querySelector('.rc-image')[a](), action);
  // A screen reader's press is a click that no pointer made.
  await image('click');
  await settle(page);
  assert.equal(await spoken(page), FIRST_SAID, 'with the focus');
  assert.equal((await chart()).description?.value, FIRST_SAID, 'the description is the chart shown, said without the hint');
  await image('blur');
  await image('click');
  await settle(page);
  assert.equal(await spoken(page), SECOND_SAID, 'without the focus: said bare');
  assert.equal((await chart()).description?.value, `${SECOND_SAID}; ${HINT}`,
               'the description is the chart shown, and how to use it for the focus to come');
  await image('focus');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await settle(page);
  const attribute = (name) => page.evaluate((n) => document.querySelector('.rc-image').getAttribute(n), name);
  assert.equal(await attribute('aria-valuetext'), 'Point 2 of 365: 71');
  // One number for the value, its least and its most, never 1 to 100: no percentage of it.
  const number = await attribute('aria-valuenow');
  assert.ok(Number(number) > 100, `the value's number ${number}`);
  assert.equal(await attribute('aria-valuemin'), number);
  assert.equal(await attribute('aria-valuemax'), number);
  assert.equal(await spoken(page), SECOND_SAID, 'a point is the value alone');
  await page.keyboard.press('Home');
  await page.keyboard.press('Home');
  await settle(page);
  assert.equal(await spoken(page), 'Start of the chart', 'the end is said through the live region');
  await page.keyboard.press('Escape');
  await settle(page);
  assert.equal(await attribute('aria-valuetext'), 'No point chosen');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press(' ');
  await settle(page);
  assert.equal(await attribute('aria-valuetext'), 'No point chosen', 'after a new chart, not the last chart\'s point');
  await page.keyboard.press('BracketRight');
  await settle(page);
  assert.match(await attribute('aria-valuetext'), /^Highest, point \d+ of 365: \d+$/);
  await page.keyboard.press('h');
  await settle(page);
  assert.match(await spoken(page), /^Keys: Space or Return: a new chart\. .*\. H: this list$/);
  await page.keyboard.press('Control+c');
  await page.waitForFunction(() => /copied/.test(document.body.textContent));
  assert.equal(await reportOpen(page), false, 'a clipboard that refuses is no error');

  // The keys reach the chart with their modifiers and their repeats as sent:
  // Shift+Home plays back from the cursor's point, where Home alone would go
  // to the first; a held arrow walks; a held S turns the tones off once.
  await page.keyboard.press('End');
  await settle(page);
  const last = await attribute('aria-valuetext');
  assert.match(last, /^Point 365 of 365: \d+$/);
  await page.keyboard.press('Shift+Home');
  await settle(page);
  assert.equal(await attribute('aria-valuetext'), last, 'Shift+Home taken for Home');
  await page.keyboard.press('Escape');
  for (let i = 0; i < 3; ++i) await page.keyboard.down('ArrowRight');
  await page.keyboard.up('ArrowRight');
  await settle(page);
  assert.match(await attribute('aria-valuetext'), /^Point 3 of 365: /, 'a held arrow walks');
  for (let i = 0; i < 2; ++i) await page.keyboard.down('s');
  await page.keyboard.up('s');
  await settle(page);
  assert.equal(await spoken(page), 'Tones off', 'a held S acted at its repeat');

  // Once the focus has left, the description holds how to use the chart again.
  await image('blur');
  await settle(page);
  assert.ok((await chart()).description?.value.endsWith(`; ${HINT}`),
            `the hint is not back after the focus left: ${(await chart()).description?.value}`);
});

test('in German the label has a decimal comma', async () => {
  const page = await open(browser, { init: () => Object.defineProperty(Navigator.prototype, 'language', { get: () => 'de-DE' }) });
  await clickImage(page, 100, 100);
  await settle(page);
  assert.equal(await spoken(page), FIRST_SAID.replace('.', ','));
});

// The table is the build's ICU; the browser's may be older or carry less, and
// is not asked where it formats as its root locale does.
test("the decimal separator the page has at once for a language or region is the browser's own, where it has its own",
     async () => {
  const page = await open(browser);
  const differ = await page.evaluate(() => {
    const intl = (tag) => {
      const decimal = new Intl.NumberFormat(tag).formatToParts(1.5).find((p) => p.type === 'decimal');
      return decimal ? Array.from(decimal.value)[0] : '';
    };
    const language = (tag) => new Intl.Locale(tag).language;
    const has = (tag) => language(new Intl.NumberFormat(tag).resolvedOptions().locale) === language(tag) &&
      intl(tag) !== intl('und');
    const tags = RC.decimalSeparatorTable.flatMap((row) => row[1].trim().split(' '))
      .concat(['de-DE', 'de-AT', 'fr-FR', 'fr-CA', 'fr-CH', 'es-ES', 'es-AR', 'en-US', 'en-GB', 'en-IN']);
    return tags.filter((tag) => has(tag) && RC.knownDecimalSeparator(tag) !== intl(tag))
      .map((tag) => `${tag}: ${RC.knownDecimalSeparator(tag)} where Intl has ${intl(tag)}`);
  });
  assert.deepEqual(differ, []);
  // Other languages, and tags of another form, Intl reads.
  const others = ['pt-BR', 'ru', 'ar-EG', 'de-CH-u-nu-arab', 'sr-Latn-RS', 'x-klingon', 'C', ''];
  assert.deepEqual(await page.evaluate((tags) => tags.filter((tag) => RC.knownDecimalSeparator(tag) !== undefined),
                                       others), []);
});

test('an error in the handler shows a modal dialog, no press draws behind it, the next click draws', async () => {
  const page = await open(browser, { url: testPageUrl });
  const console = [];
  page.on('console', (m) => console.push(m.text()));
  await page.evaluate(() => _rc_test_fail_next_bitmaps(1));
  await clickImage(page, 100, 100);
  assert.equal(await reportOpen(page), true);
  assert.match(await reportText(page), /cannot create the picture's bitmap \(injected\)/);
  assert.ok(console.some((line) => line.includes("cannot create the picture's bitmap (injected)")), console.join('\n'));
  // Behind the open dialog: a screen reader's press, a key, a click.
  await page.evaluate(() => document.querySelector('.rc-image').click());
  await page.evaluate(() => document.querySelector('.rc-image').dispatchEvent(new KeyboardEvent('keydown', { key: ' ' })));
  await clickImage(page, 100, 100);
  await settle(page);
  assert.equal(await spoken(page), '', 'a press drew behind the dialog');
  await closeReport(page);
  assert.equal(await reportOpen(page), false);
  await clickImage(page, 100, 100);
  await settle(page);
  assert.equal(await spoken(page), FIRST_SAID);
  assert.equal(firstChartFault(await picture(page)), '');
});

test('memory stays flat over 10,000 clicks', async () => {
  const page = await open(browser);
  const clicks = (n) => page.evaluate((count) => {
    const image = document.querySelector('.rc-image');
    for (let i = 0; i < count; ++i) image.click();
    return HEAP8.buffer.byteLength;
  }, n);
  const early = await clicks(20);
  const late = await clicks(10000);
  assert.equal(late, early, `the heap grew from ${early} to ${late} bytes`);
});
