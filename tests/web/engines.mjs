// The browser engines the page is tested in, each the one Debian ships, behind
// one small interface: open a page (at a device pixel ratio, with touch, with a
// script run before the page's own), and the person's input on it. The cases
// are written once against this; what an engine needs differently stays here.
//
//   RANDOMCHART_ENGINE=chromium  Debian's chromium, headless, through playwright-core
//   RANDOMCHART_ENGINE=firefox   firefox-esr, headless, through puppeteer-core over WebDriver BiDi
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const ENGINE = process.env.RANDOMCHART_ENGINE || 'chromium';

// What an engine cannot do here, for the cases that need it: the reason is
// printed with the skip.
const LIMITS = {
  chromium: {},
  firefox: {
    accessibilityTree: 'Firefox gives no accessibility tree through WebDriver BiDi',
  },
};

// The reason `engine` cannot run a case that needs `feature`, or undefined.
export function cannot(feature) {
  return LIMITS[ENGINE][feature];
}

const VIEWPORT = { width: 1280, height: 720 };

export async function launch() {
  if (ENGINE === 'chromium') return new ChromiumBrowser();
  if (ENGINE === 'firefox') return FirefoxBrowser.start();
  throw new Error(`RANDOMCHART_ENGINE: no engine "${ENGINE}" (chromium or firefox)`);
}

// Playwright's page is the model: the other engines' pages answer the same
// calls (mouse, keyboard, touchscreen, evaluate, screenshot, waitForFunction).
class ChromiumBrowser {
  async start() {
    this.browser = await chromium.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      args: ['--no-sandbox', '--font-render-hinting=none'],
    });
  }

  async open(url, { ratio = 1, touch = false, init, initArg } = {}) {
    if (!this.browser) await this.start();
    const context = await this.browser.newContext({ deviceScaleFactor: ratio, hasTouch: touch, viewport: VIEWPORT });
    const page = await context.newPage();
    if (init) await page.addInitScript(init, initArg);
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.errors = errors;
    // As when the window moves to a screen of another ratio. (Through DevTools,
    // Chromium tells the page of a new ratio only along with a new viewport size.)
    page.setRatio = async (r) => {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1200, height: 700, deviceScaleFactor: r, mobile: false });
    };
    page.accessibilityTree = async () => {
      const cdp = await context.newCDPSession(page);
      return (await cdp.send('Accessibility.getFullAXTree')).nodes;
    };
    await page.goto(url);
    return page;
  }

  async close() {
    await this.browser?.close();
  }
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

  async open(url, { ratio = 1, touch = false, init, initArg } = {}) {
    const context = await this.browser.createBrowserContext();
    const raw = await context.newPage();
    await raw.setViewport({ ...VIEWPORT, deviceScaleFactor: ratio, hasTouch: touch });
    if (init) await raw.evaluateOnNewDocument(init, initArg);
    const page = new FirefoxPage(raw);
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
  constructor(page) {
    this.page = page;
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
  async setRatio(r) {
    await this.page.setViewport({ width: 1200, height: 700, deviceScaleFactor: r });
  }
}
