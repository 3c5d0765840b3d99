// The behaviours every backend shares (tests/conformance/behaviours.txt), on
// the page in this engine: the person's input through the engine's own mouse
// and keyboard, and what the canvas, the chart's ARIA attributes, its live
// region and the clipboard the page hands its values to give back.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import { open, settle, picture, same, IMAGE, BLUE, RED, WHITE } from './page.mjs';

const TABLE = fileURLToPath(new URL('../conformance/behaviours.txt', import.meta.url));

// The table as behaviours: { id, title, pixels, lines: [{ number, text }] };
// a malformed line throws, naming it.
export function behaviours(table = fs.readFileSync(TABLE, 'utf8')) {
  const found = [];
  const lets = new Map();
  const expand = (text, number) => text.replace(/\$([A-Z]+)/g, (_, name) => {
    if (!lets.has(name)) throw new Error(`behaviours.txt:${number}: no let for $${name}`);
    return lets.get(name);
  });
  table.split('\n').forEach((raw, index) => {
    const number = index + 1;
    const line = raw.replace(/\r$/, '');
    const text = line.trim();
    if (!text || text.startsWith('#')) return;
    if (line.startsWith(' ')) {
      if (!found.length) throw new Error(`behaviours.txt:${number}: a step before any behaviour`);
      const step = expand(text, number);
      if (step === 'pixels') found.at(-1).pixels = true;
      else found.at(-1).lines.push({ number, text: step });
      return;
    }
    const let_ = /^let ([A-Z]+) (.*)$/.exec(text);
    const behaviour = /^behaviour (\w+): (.*)$/.exec(text);
    if (let_) lets.set(let_[1], expand(let_[2], number));
    else if (behaviour) found.push({ id: behaviour[1], title: behaviour[2], pixels: false, lines: [] });
    else throw new Error(`behaviours.txt:${number}: neither a behaviour nor a let: ${text}`);
  });
  return found;
}

// The engine's names for the table's keys.
const KEYS = { Space: ' ', Return: 'Enter', Right: 'ArrowRight', Left: 'ArrowLeft', '[': 'BracketLeft', ']': 'BracketRight' };
function keyOf(chord) {
  const parts = chord.split('+');
  const key = parts.pop();
  return { modifiers: parts.map((m) => (m === 'Ctrl' ? 'Control' : m)), key: KEYS[key] || key };
}

// Before the page's script: what the page hands the clipboard, kept for the
// test, then handed on to the browser, which the engine lets take it.
function keepClipboard() {
  window.rcCopied = '';
  const clipboard = navigator.clipboard;
  if (!clipboard?.write) return;
  const write = clipboard.write.bind(clipboard);
  clipboard.write = (items) => {
    const written = write(items);  // first, in the key's gesture
    written.catch((e) => { window.rcRefused = `${e.name}: ${e.message}`; });
    items[0].getType('text/plain').then((blob) => blob.text()).then((text) => { window.rcCopied = text; });
    return written;
  };
}

// What screen readers hear: a change of the live region, or of the chart's
// value (its point); the last kept.
function hearSaid() {
  window.rcSaid = '(nothing said)';
  const image = document.querySelector('.rc-image');
  new MutationObserver((changes) => {
    for (const change of changes) {
      const region = change.target.nodeType === Node.ELEMENT_NODE ? change.target : change.target.parentElement;
      if (region === image && change.attributeName === 'aria-valuetext') {
        if (image.getAttribute('aria-valuetext') !== image.rcNoPoint) window.rcSaid = image.getAttribute('aria-valuetext');
      } else if (region.closest('[aria-live]')) {
        const said = region.closest('[aria-live]').textContent.replace(/\u00a0/g, '');
        if (said) window.rcSaid = said;
      }
    }
  }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true,
                              attributeFilter: ['aria-valuetext'] });
}

class PageDriver {
  constructor(page) { this.page = page; }

  async click(x, y, button = 'left') { await this.page.mouse.click(IMAGE.left + x, IMAGE.top + y, { button }); }
  async drag(x0, y0, x1, y1) {
    const { mouse } = this.page;
    await mouse.move(IMAGE.left + x0, IMAGE.top + y0);
    await mouse.down();
    await mouse.move(IMAGE.left + x1, IMAGE.top + y1, { steps: 3 });
    await mouse.up();
  }
  async doubleClick(x, y) { await this.page.mouse.dblclick(IMAGE.left + x, IMAGE.top + y); }
  // The modifiers held down around the key, as a person's fingers do.
  async key(chord) { await this.hold(chord, 0); }
  // The browser repeats a held key as its key down again.
  async hold(chord, repeats) {
    const { keyboard } = this.page;
    const { modifiers, key } = keyOf(chord);
    for (const modifier of modifiers) await keyboard.down(modifier);
    for (let i = 0; i <= repeats; ++i) await keyboard.down(key);
    await keyboard.up(key);
    for (const modifier of modifiers.reverse()) await keyboard.up(modifier);
  }
  // A screen reader's press is a click that no pointer made.
  async pressAction() { await this.page.evaluate(() => document.querySelector('.rc-image').click()); }

  async screen() {
    await settle(this.page);
    const shown = await picture(this.page);
    return (x, y) => {
      const pixel = shown.at(x, y);
      return [['white', WHITE], ['blue', BLUE], ['red', RED]].find(([, c]) => pixel.length && same(pixel, c))?.[0]
        ?? 'another colour';
    };
  }
  attribute(name) {
    return this.page.evaluate((n) => document.querySelector('.rc-image').getAttribute(n), name);
  }
  async point() {
    await settle(this.page);
    const { text, none } = await this.page.evaluate(() => {
      const image = document.querySelector('.rc-image');
      return { text: image.getAttribute('aria-valuetext'), none: image.rcNoPoint };
    });
    return text === none ? 'none' : text;
  }
  async said() {
    await settle(this.page);
    const { said, refused } = await this.page.evaluate(() => ({ said: window.rcSaid, refused: window.rcRefused }));
    return refused ? `${said} (the browser refused the clipboard: ${refused})` : said;
  }
  async clipboard() {
    await this.page.waitForFunction(() => window.rcCopied !== '', null, { timeout: 2000 }).catch(() => {});
    return this.page.evaluate(() => window.rcCopied);
  }
  // The braille line is the read-only field under an application role that
  // has the focus; its caret the field's.
  async braille() {
    await settle(this.page);
    return this.page.evaluate(() => {
      const field = document.querySelector('[role=application]:not([hidden]) input[readonly]');
      if (!field) return null;
      return { cells: field.value, caret: field.selectionStart, focused: document.activeElement === field };
    });
  }
  // As a screen reader moves a text field's caret: the browser's selection.
  async route(cell) {
    await this.page.evaluate((at) => {
      document.querySelector('[role=application] input[readonly]').setSelectionRange(at, at);
    }, cell);
    await settle(this.page);
  }
}

const number = (word) => {
  if (!/^-?\d+$/.test(word)) throw new Error(`"${word}" is not a number`);
  return Number(word);
};

async function step(driver, text) {
  const [verb, ...words] = text.split(' ');
  const rest = () => words.join(' ').replace(/\\t/g, '\t');
  const n = words.map((w) => (/^-?\d+$/.test(w) ? Number(w) : w));
  switch (verb) {
    case 'click': return driver.click(number(words[0]), number(words[1]), words[2]);
    case 'drag': return driver.drag(...words.map(number));
    case 'double-click': return driver.doubleClick(number(words[0]), number(words[1]));
    case 'key': return driver.key(words[0]);
    case 'hold': return driver.hold(words[0], number(words[1]));
    case 'press-action': return driver.pressAction();
    case 'route': return driver.route(number(words[0]) - 1);
    case 'pixel': return assert.equal((await driver.screen())(n[0], n[1]), words[2], `the pixel at ${n[0]},${n[1]}`);
    case 'ink': {
      const [left, top, right, bottom] = words.slice(0, 4).map(number);
      const screen = await driver.screen();
      let ink = 0;
      for (let y = top; y < bottom; ++y) for (let x = left; x < right; ++x) ink += screen(x, y) === words[4];
      return assert.ok(ink >= number(words[5]), `${ink} ${words[4]} pixels in ${left},${top} to ${right},${bottom}`);
    }
    case 'name': return assert.equal(await driver.attribute('aria-label'), rest());
    case 'description': return assert.equal(await driver.attribute('aria-description'), rest());
    case 'point': return assert.equal(await driver.point(), rest());
    case 'said': return assert.equal(await driver.said(), rest());
    case 'said-starts': {
      const said = await driver.said();
      return assert.ok(said.startsWith(rest()), `said "${said}"`);
    }
    case 'braille': {
      const line = await driver.braille();
      if (words[0] === 'none') return assert.equal(line, null, 'no braille line');
      assert.ok(line, 'a braille line');
      assert.ok(line.focused, 'the braille line has the focus');
      assert.equal([...line.cells].length, number(words[0]), 'cells in the braille line');
      return assert.equal(line.caret, number(words[1]) - 1, "the braille caret's cell, from 0");
    }
    case 'braille-starts': {
      const line = await driver.braille();
      return assert.ok(line && line.cells.startsWith(rest()), `the braille line "${line?.cells}"`);
    }
    case 'clipboard-lines': return assert.equal((await driver.clipboard()).split('\n').length - 1, number(words[0]));
    case 'clipboard-line': {
      const line = (await driver.clipboard()).split('\n')[number(words[0]) - 1] ?? `(no line ${words[0]})`;
      return assert.equal(line, words.slice(1).join(' ').replace(/\\t/g, '\t'), `the clipboard's line ${words[0]}`);
    }
    default: throw new Error('no such step');
  }
}

// Runs one behaviour on a fresh page at `ratio`.
export async function run(browser, behaviour, ratio = 1) {
  const page = await open(browser, { ratio, init: keepClipboard, clipboard: true });
  try {
    await page.waitForFunction(() => document.activeElement?.className === 'rc-image');
    await page.evaluate(hearSaid);
    const driver = new PageDriver(page);
    for (const { number: line, text } of behaviour.lines) {
      try {
        await step(driver, text);
      } catch (error) {
        error.message = `behaviours.txt:${line}: ${text}${ratio === 1 ? '' : ` (at ratio ${ratio})`}\n${error.message}`;
        throw error;
      }
    }
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
}
