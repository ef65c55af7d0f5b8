// The browser tests' world: the built site served on this machine, Debian's chromium started
// headless with software WebGL (SwiftShader) and a new empty profile, and a page of the game whose
// trace lines (the page's ?trace option prints them to the console) and console errors are kept.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../../..');
export const site = process.env.SQUADFIRE_WEB_SITE || path.join(root, 'build/web/site');

/** Serves the site on 127.0.0.1 at a free port; resolves to { url, stop() }. */
export function serveSite() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), site, '--port', '0', '--quiet'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    const lines = readline.createInterface({ input: server.stdout });
    lines.once('line', (line) => {
      const url = line.replace(/^serving /, '').trim();
      resolve({
        url,
        stop: () => new Promise((done) => {
          if (server.exitCode !== null || server.signalCode !== null) return done();
          server.once('exit', () => done());
          server.kill('SIGTERM');
        }),
      });
    });
  });
}

/** Starts chromium headless with WebGL2 on SwiftShader; the machine's network stays unused. */
export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'squadfire-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-extensions',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to run as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args,
                                            protocolTimeout: 180000 });
  browser.profileFolder = profile;
  return browser;
}

/** Closes the browser and removes its profile. */
export async function closeBrowser(browser) {
  await browser.close();
  fs.rmSync(browser.profileFolder, { recursive: true, force: true });
}

/** A phone's screen: CSS pixels and pixel ratio; the canvas is width × ratio by height × ratio. */
export const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

/** One page of the game, with what it printed. */
export class GamePage {
  constructor(page) {
    this.page = page;
    this.trace = [];
    this.errors = [];
    this.warnings = [];
    this.waiters = [];
    page.on('console', (message) => this.onConsole(message));
    page.on('pageerror', (error) => this.errors.push('page error: ' + error.message));
    page.on('requestfailed', (request) => {
      // A load cut short by the next navigation is not a failure of the page.
      if (request.failure()?.errorText !== 'net::ERR_ABORTED') {
        this.errors.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
      }
    });
  }

  static async open(browser, viewport = phone) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    return new GamePage(page);
  }

  onConsole(message) {
    const text = message.text();
    if (message.type() === 'error') this.errors.push(text);
    else if (message.type() === 'warn' || message.type() === 'warning') this.warnings.push(text);
    if (!text.startsWith('{"')) return;
    let line;
    try {
      line = JSON.parse(text);
    } catch {
      return;
    }
    this.trace.push(line);
    for (const waiter of [...this.waiters]) {
      if (waiter.test(line)) {
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        waiter.resolve(line);
      }
    }
  }

  /** Opens the game (with its trace on) and forgets what earlier visits printed. */
  async visit(url, options = '') {
    this.trace = [];
    // A page behind another gets no frames.
    await this.page.bringToFront();
    const started = Date.now();
    await this.page.goto(`${url}?trace${options}`, { waitUntil: 'load' });
    return started;
  }

  /** Resolves to the first trace line, past or future, that `test` accepts; fails after `seconds`. */
  waitFor(what, test, seconds = 90) {
    const seen = this.trace.find(test);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const waiter = { test, resolve };
      const timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        const last = this.trace.slice(-5).map((l) => JSON.stringify(l)).join('\n  ');
        reject(new Error(`no ${what} within ${seconds} s; the last trace lines:\n  ${last}`));
      }, seconds * 1000);
      waiter.resolve = (line) => {
        clearTimeout(timer);
        resolve(line);
      };
      this.waiters.push(waiter);
    });
  }

  /** The first `state` line of this visit that switches to `state`. */
  waitForState(state, seconds = 90) {
    return this.waitFor(`state ${state}`, (l) => l.event === 'state' && l.state === state, seconds);
  }

  /** A trace line of `event` with those values, from the lines printed from now on. */
  waitForNew(event, values, seconds = 90) {
    const from = this.trace.length;
    const test = (l) => l.event === event && Object.entries(values).every(([k, v]) => l[k] === v);
    const seen = this.trace.slice(from).find(test);
    if (seen) return Promise.resolve(seen);
    return this.waitFor(`${event} ${JSON.stringify(values)}`, (l) => this.trace.indexOf(l) >= from && test(l), seconds);
  }

  /** The viewport's size in CSS pixels. */
  size() {
    const v = this.page.viewport();
    return { width: v.width, height: v.height };
  }

  /** A finger's tap at a share of the screen (0..1 from the top-left). */
  async tap(fx, fy) {
    const { width, height } = this.size();
    await this.page.touchscreen.tap(fx * width, fy * height);
  }

  /** A finger put down at (fx, fy), moved by (dx, dy) shares of the screen in `steps`, held there. */
  async dragAndHold(fx, fy, dx, dy, steps = 12) {
    const { width, height } = this.size();
    await this.page.touchscreen.touchStart(fx * width, fy * height);
    for (let i = 1; i <= steps; ++i) {
      await this.page.touchscreen.touchMove((fx + (dx * i) / steps) * width, (fy + (dy * i) / steps) * height);
      await new Promise((r) => setTimeout(r, 30));
    }
  }

  async lift() {
    await this.page.touchscreen.touchEnd();
  }

  /** A screenshot of the page, as PNG bytes. */
  screenshot() {
    return this.page.screenshot({ type: 'png' });
  }
}
