// The browser engines the page is tested in, each the one Debian ships, behind
// one small interface: open a page (at a device pixel ratio, with touch, with a
// script run before the page's own), and the person's input on it. The cases
// are written once against this; what an engine needs differently stays here.
//
//   RANDOMCHART_ENGINE=chromium  Debian's chromium, headless, through playwright-core
//   RANDOMCHART_ENGINE=firefox   firefox-esr, headless, through puppeteer-core over WebDriver BiDi
//   RANDOMCHART_ENGINE=webkit    WebKitGTK's MiniBrowser on the X display (DISPLAY), through
//                                WebKitWebDriver and selenium-webdriver, with real X input (xdotool)
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { Builder } from 'selenium-webdriver';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ENGINE = process.env.RANDOMCHART_ENGINE || 'chromium';

// What an engine cannot do here, for the cases that need it: the reason is
// printed with the skip.
const LIMITS = {
  chromium: {},
  firefox: {
    accessibilityTree: 'Firefox gives no accessibility tree through WebDriver BiDi',
    gestures: 'Firefox gives no touch pinch or pan through WebDriver BiDi',
  },
  webkit: {
    accessibilityTree: 'WebKitGTK gives no accessibility tree through WebDriver',
    touch: 'WebKitGTK has no touch events',
    gestures: 'WebKitGTK has no touch events',
    liveRatio: "WebKitGTK takes its ratio from GDK_SCALE when it starts; it cannot change while it runs",
  },
};

// Whether the engine can show a page at this device pixel ratio, or why not.
export function cannotRatio(ratio) {
  if (ENGINE === 'webkit' && !Number.isInteger(ratio))
    return `WebKitGTK takes its ratio from GDK_SCALE, whole numbers only: not ${ratio}`;
  return undefined;
}

// The reason `engine` cannot run a case that needs `feature`, or undefined.
export function cannot(feature) {
  return LIMITS[ENGINE][feature];
}

const VIEWPORT = { width: 1280, height: 720 };

export async function launch() {
  if (ENGINE === 'chromium') return new ChromiumBrowser();
  if (ENGINE === 'firefox') return FirefoxBrowser.start();
  if (ENGINE === 'webkit') return new WebKitBrowser();
  throw new Error(`RANDOMCHART_ENGINE: no engine "${ENGINE}" (chromium, firefox or webkit)`);
}

// Playwright's page is the model: the other engines' pages answer the same
// calls (mouse, keyboard, touchscreen, evaluate, screenshot, waitForFunction).
// A page at a ratio is shown on a headless screen of that ratio (a browser of
// its own): Chromium lays pages out in device pixels there, as on a real
// screen or zoomed, where an emulated ratio lays them out in CSS pixels and
// scales the result. A phone's page (`phone`: its viewport in CSS pixels,
// upright) is laid out as a phone's browser does (the viewport meta tag);
// `turn()` turns it on its side and back.
class ChromiumBrowser {
  screens = new Map();

  launch(args = []) {
    return chromium.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      args: ['--no-sandbox', '--font-render-hinting=none', ...args],
    });
  }

  // A browser whose screen has this ratio, wide and tall enough for any phone.
  async screen(ratio) {
    if (!this.screens.has(ratio)) {
      const side = Math.ceil(1000 * ratio);
      this.screens.set(ratio, await this.launch([`--screen-info={0,0 ${side}x${side} devicePixelRatio=${ratio}}`]));
    }
    return this.screens.get(ratio);
  }

  async open(url, { ratio = 1, touch = false, phone, init, initArg, clipboard = false } = {}) {
    const context = await (await this.screen(ratio)).newContext({ viewport: null, hasTouch: touch });
    if (clipboard) await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const page = await context.newPage();
    await screenMetrics(context, page, phone);
    if (init) await page.addInitScript(init, initArg);
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.errors = errors;
    // As when the window moves to a screen of another ratio: emulated, the only
    // way to change it while the page runs. (Through DevTools, Chromium tells
    // the page of a new ratio only along with a new viewport size.)
    page.setRatio = async (r) => {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1200, height: 700, deviceScaleFactor: r, mobile: false });
    };
    page.close = () => context.close();  // the page and its context
    page.accessibilityTree = async () => {
      const cdp = await context.newCDPSession(page);
      return (await cdp.send('Accessibility.getFullAXTree')).nodes;
    };
    await page.goto(url);
    return page;
  }

  async close() {
    for (const screen of this.screens.values()) await screen.close();
  }
}

// The page's viewport (a phone's, or the desktop one) at the screen's own
// ratio; turn() swaps its sides, as a phone's rotation does. Screenshots are
// at the device pixels, `clip` in CSS pixels.
async function screenMetrics(context, page, phone) {
  const cdp = await context.newCDPSession(page);
  const { width, height } = phone || VIEWPORT;
  let upright = true;
  const metrics = () => cdp.send('Emulation.setDeviceMetricsOverride', {
    width: upright ? width : height, height: upright ? height : width, deviceScaleFactor: 0, mobile: !!phone,
    ...(phone && { screenOrientation: upright ? { type: 'portraitPrimary', angle: 0 }
                                              : { type: 'landscapePrimary', angle: 90 } }),
  });
  await metrics();
  page.turn = () => { upright = !upright; return metrics(); };
  // The page zoomed in as a pinch leaves it (headless Chromium synthesizes no
  // pinch), and a finger swept from (x, y) (the page's client coordinates, as
  // a touch event's) by (dx, dy) in 10 steps, a frame apart.
  page.pinchZoom = (pageScaleFactor) => cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor });
  page.sweep = async (x, y, dx, dy) => {
    const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await touch('touchStart', [{ x, y }]);
    for (let i = 1; i <= 10; ++i) {
      await touch('touchMove', [{ x: x + (dx * i) / 10, y: y + (dy * i) / 10 }]);
      await sleep(16);
    }
    await touch('touchEnd', []);
  };
  page.screenshot = async ({ path: file, clip } = {}) => {
    const options = clip ? { clip: { ...clip, scale: 1 } } : {};
    const png = Buffer.from((await cdp.send('Page.captureScreenshot', options)).data, 'base64');
    if (file) fs.writeFileSync(file, png);
    return png;
  };
}

class FirefoxBrowser {
  static async start() {
    const self = new FirefoxBrowser();
    self.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'randomchart-firefox-'));
    self.browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: self.profile,
      defaultViewport: null,
    });
    return self;
  }

  async open(url, { ratio = 1, touch = false, phone, init, initArg } = {}) {
    const context = await this.browser.createBrowserContext();
    const raw = await context.newPage();
    const viewport = { ...(phone || VIEWPORT), deviceScaleFactor: ratio, hasTouch: touch };
    await raw.setViewport(viewport);
    if (init) await raw.evaluateOnNewDocument(init, initArg);
    const page = new FirefoxPage(raw, context);
    // A phone's page in a viewport of its size: Firefox's responsive view.
    page.turn = () => {
      [viewport.width, viewport.height] = [viewport.height, viewport.width];
      return raw.setViewport(viewport);
    };
    raw.on('pageerror', (e) => page.errors.push(e.message));
    await raw.goto(url);
    return page;
  }

  async close() {
    await this.browser?.close();
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

class FirefoxPage {
  constructor(page, context) {
    this.page = page;
    this.context = context;
    this.errors = [];
    const mouse = page.mouse;
    this.mouse = {
      click: (x, y, { button = 'left' } = {}) => mouse.click(x, y, { button }),
      dblclick: (x, y) => mouse.click(x, y, { count: 2 }),
      move: (x, y, options) => mouse.move(x, y, options),
      down: (options) => mouse.down(options),
      up: (options) => mouse.up(options),
    };
    this.keyboard = page.keyboard;
    this.touchscreen = page.touchscreen;
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }
  async screenshot({ clip, path: file } = {}) {
    const png = Buffer.from(await this.page.screenshot({ clip }));
    if (file) fs.writeFileSync(file, png);
    return png;
  }
  waitForFunction(fn, arg) {
    return this.page.waitForFunction(fn, {}, arg);
  }
  waitForTimeout(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }
  on(event, handler) {
    this.page.on(event, handler);
  }
  close() {
    return this.context.close();
  }
  async setRatio(r) {
    await this.page.setViewport({ width: 1200, height: 700, deviceScaleFactor: r });
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Run in a page before its own script: its errors and console lines are kept
// for the harness, which WebDriver classic cannot subscribe to.
function recordPage() {
  window.rcRecorded = { errors: [], console: [] };
  window.addEventListener('error', (e) => window.rcRecorded.errors.push(String(e.message)));
  for (const level of ['log', 'info', 'warn', 'error']) {
    const real = console[level].bind(console);
    console[level] = (...args) => {
      window.rcRecorded.console.push(args.map(String).join(' '));
      real(...args);
    };
  }
}

// One WebKitWebDriver for each ratio (MiniBrowser takes it from GDK_SCALE when
// it starts) and display, a MiniBrowser session for each page. A phone's page
// is a full-screen MiniBrowser (it has no bar then, whose width would keep the
// window wider than a phone) at the phone's size, on an X display of its own
// with no window manager, which would stretch it over the screen.
class WebKitBrowser {
  constructor() {
    this.drivers = new Map();
    this.scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'randomchart-webkit-'));
  }

  async driver(ratio, display) {
    const key = `${ratio} ${display}`;
    if (this.drivers.has(key)) return this.drivers.get(key);
    const port = await freePort();
    const env = { ...process.env, GDK_SCALE: String(ratio), DISPLAY: display };
    const process_ = spawn(process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver',
                           [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: 'ignore' });
    for (let i = 0; i < 200 && !(await listening(port)); ++i) await sleep(50);
    const entry = { process: process_, port };
    this.drivers.set(key, entry);
    return entry;
  }

  // An X display with no window manager, large enough for a phone at ratio 3
  // either way up.
  async phoneDisplay() {
    if (this.xvfb) return this.xvfb.display;
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2560x2560x24', '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    const number = await new Promise((resolve, reject) => {
      xvfb.stdio[3].once('data', (d) => resolve(d.toString().trim()));
      xvfb.once('exit', () => reject(new Error('Xvfb for the phone pages did not start')));
    });
    this.xvfb = { process: xvfb, display: `:${number}` };
    return this.xvfb.display;
  }

  async open(url, { ratio = 1, touch = false, phone, init, initArg, clipboard = false } = {}) {
    if (touch) throw new Error(LIMITS.webkit.touch);
    const why = cannotRatio(ratio);
    if (why) throw new Error(why);
    const display = phone ? await this.phoneDisplay() : process.env.DISPLAY;
    const { port } = await this.driver(ratio, display);
    for (const page of WebKitPage.open) await page.close();  // one window at a time
    const session = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': {
        binary: process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
        args: ['--automation', ...(phone ? ['--full-screen'] : []),
               ...(clipboard ? ['--javascript-can-access-clipboard=true'] : [])],
      },
    }).build();
    await session.manage().setTimeouts({ script: 60000 });
    const page = new WebKitPage(session, ratio, display, !phone);
    await page.resize(phone || { width: 1200, height: 800 });
    await session.get(url.startsWith('file:') ? this.withScripts(url, init, initArg) : url);
    await page.findWindow();
    // A phone's page in a window of its size.
    page.turn = async () => {
      phone = { width: phone.height, height: phone.width };
      await page.resize(phone);
    };
    return page;
  }

  // A copy of the page beside it whose head runs the recorder and `init` first.
  withScripts(url, init, initArg) {
    const file = fileURLToPath(url);
    const scripts = `<script>(${recordPage})();</script>` +
                    (init ? `<script>(${init})(${JSON.stringify(initArg ?? null)});</script>` : '');
    const html = fs.readFileSync(file, 'utf8').replace('<head>', `<head>${scripts}`);
    const copy = path.join(path.dirname(file), `.webkit-${process.pid}-${path.basename(file)}`);
    fs.writeFileSync(copy, html);
    this.copies = [...(this.copies || []), copy];
    return `file://${copy}`;
  }

  async close() {
    for (const page of WebKitPage.open) await page.close();
    for (const { process: p } of this.drivers.values()) p.kill();
    this.xvfb?.process.kill();
    for (const copy of this.copies || []) fs.rmSync(copy, { force: true });
    fs.rmSync(this.scratch, { recursive: true, force: true });
  }
}

function listening(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
    socket.on('error', () => resolve(false));
  });
}

function freePort() {
  return new Promise((resolve) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const X_BUTTONS = { left: '1', middle: '2', right: '3' };
const X_KEYS = {
  ' ': 'space', Enter: 'Return', Shift: 'Shift_L', Control: 'Control_L', Tab: 'Tab', BracketLeft: 'bracketleft',
  BracketRight: 'bracketright', Escape: 'Escape', ArrowRight: 'Right', ArrowLeft: 'Left',
  Home: 'Home', End: 'End', PageDown: 'Page_Down', PageUp: 'Page_Up',
};

// Input is the X server's own (XTest, through xdotool), as a person's is:
// WebDriver's right and middle buttons and held keys are not real here.
class WebKitPage {
  static open = new Set();

  constructor(session, ratio, display, managed) {
    this.session = session;
    this.ratio = ratio;
    this.env = { ...process.env, DISPLAY: display };
    this.managed = managed;  // whether a window manager activates the window
    this.errors = [];
    this.consoleHandlers = [];
    this.consoleSeen = 0;
    WebKitPage.open.add(this);
    const at = (x, y) => [String(Math.round(this.origin.x + x * ratio)), String(Math.round(this.origin.y + y * ratio))];
    this.mouse = {
      click: async (x, y, { button = 'left' } = {}) => this.x('mousemove', ...at(x, y), 'click', X_BUTTONS[button]),
      dblclick: async (x, y) => this.x('mousemove', ...at(x, y), 'click', '--repeat', '2', '--delay', '60', '1'),
      move: async (x, y) => this.x('mousemove', ...at(x, y)),
      down: async ({ button = 'left' } = {}) => this.x('mousedown', X_BUTTONS[button]),
      up: async ({ button = 'left' } = {}) => this.x('mouseup', X_BUTTONS[button]),
    };
    this.keyboard = {
      press: async (key) => this.x('key', X_KEYS[key] || key),
      down: async (key) => this.x('keydown', X_KEYS[key] || key),
      up: async (key) => this.x('keyup', X_KEYS[key] || key),
    };
  }

  x(...args) {
    execFileSync('xdotool', args, { env: this.env });
    return sleep(30);  // the X server hands it on
  }

  // The window at this size (a full-screen one's page fills it).
  resize({ width, height }) {
    return this.session.manage().window().setRect({ x: 0, y: 0, width, height });
  }

  // The window on the X display, and where its page starts on the screen,
  // taken from where the page sees the pointer that X put at a known place
  // (window managers' frames and the browser's bar move it).
  async findWindow() {
    const xdotool = (...args) => execFileSync('xdotool', args, { env: this.env });
    const windows = xdotool('search', '--onlyvisible', '--class', 'MiniBrowser').toString().trim().split('\n');
    const window = windows[windows.length - 1];
    xdotool(this.managed ? 'windowactivate' : 'windowfocus', '--sync', window);
    await this.evaluate(() => {
      window.rcPointer = null;
      addEventListener('mousemove', (e) => { window.rcPointer = [e.clientX, e.clientY]; });
    });
    const geometry = Object.fromEntries(
        xdotool('getwindowgeometry', '--shell', window).toString().trim().split('\n')
            .map((line) => line.split('=')).map(([k, v]) => [k, Number(v)]));
    // Off the screen, X would stop the pointer at its edge, and the origin read
    // from it, and every click after, would be off by as much.
    const screen = xdotool('getdisplaygeometry').toString().trim().split(/\s+/).map(Number);
    if (geometry.X < 0 || geometry.Y < 0 || geometry.X + geometry.WIDTH > screen[0] ||
        geometry.Y + geometry.HEIGHT > screen[1])
      throw new Error(`MiniBrowser's window (${geometry.WIDTH} x ${geometry.HEIGHT} at ${geometry.X}, ${geometry.Y}) ` +
                      `does not fit the screen (${screen[0]} x ${screen[1]}): give the display a larger one`);
    const probe = { x: geometry.X + Math.round(geometry.WIDTH / 2), y: geometry.Y + Math.round(geometry.HEIGHT / 2) };
    await this.x('mousemove', String(probe.x - 5), String(probe.y - 5));
    await this.x('mousemove', String(probe.x), String(probe.y));
    await this.waitForFunction(() => window.rcPointer !== null);
    await sleep(150);  // the last move has arrived
    const [cx, cy] = await this.evaluate(() => window.rcPointer);
    this.origin = { x: probe.x - cx * this.ratio, y: probe.y - cy * this.ratio };
  }

  async evaluate(fn, arg) {
    const result = await this.session.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
         Promise.resolve().then(() => (${fn})(arguments[0]))
           .then((value) => done({ value, recorded: window.rcRecorded }),
                 (e) => done({ error: String(e), recorded: window.rcRecorded }));`, arg ?? null);
    this.take(result.recorded);
    if (result.error) throw new Error(result.error);
    return result.value;
  }

  take(recorded) {
    if (!recorded) return;
    this.errors.splice(0, this.errors.length, ...recorded.errors);
    for (; this.consoleSeen < recorded.console.length; ++this.consoleSeen)
      for (const handler of this.consoleHandlers) handler({ text: () => recorded.console[this.consoleSeen] });
  }

  // The page's viewport at its device pixels, from its top-left corner: every
  // clip the cases take starts there.
  async screenshot({ path: file } = {}) {
    const png = Buffer.from(await this.session.takeScreenshot(), 'base64');
    if (file) fs.writeFileSync(file, png);
    return png;
  }

  async waitForFunction(fn, arg) {
    for (let i = 0; i < 600; ++i) {
      if (await this.evaluate(fn, arg)) return;
      await sleep(50);
    }
    throw new Error(`timed out waiting for ${fn}`);
  }

  waitForTimeout(ms) {
    return sleep(ms);
  }

  on(event, handler) {
    if (event === 'console') this.consoleHandlers.push(handler);
  }

  async close() {
    WebKitPage.open.delete(this);
    await this.session.quit().catch(() => {});
  }
}
