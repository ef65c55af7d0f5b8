// The browser tests' world: the built site served on this machine, Debian's chromium started
// headless with software WebGL (SwiftShader) and a new empty profile, and a page of the game in a
// puppeteer browser (chromium, or Firefox through WebDriver BiDi) whose trace lines (the page's
// ?trace option prints them to the console) and console errors are kept (support/driver.mjs).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { GameDriver } from './driver.mjs';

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

/** One page of the game in a puppeteer browser (chromium, or Firefox through WebDriver BiDi). */
export class GamePage extends GameDriver {
  constructor(page) {
    super();
    this.page = page;
    page.on('console', (message) => {
      const type = message.type();
      this.printed(message.text(), type === 'error' ? 'error' : type === 'warn' || type === 'warning' ? 'warning' : 'log');
    });
    page.on('pageerror', (error) => this.errors.push('page error: ' + error.message));
    page.on('requestfailed', (request) => {
      // A load cut short by the next navigation is not a failure of the page.
      const failure = request.failure()?.errorText;
      if (failure !== 'net::ERR_ABORTED' && failure !== 'NS_BINDING_ABORTED') {
        this.errors.push(`request failed: ${request.url()} (${failure})`);
      }
    });
  }

  static async open(browser, viewport = phone) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    return new GamePage(page);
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

  /** Runs `fn(...args)` in the page; resolves to its result. */
  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  close() {
    return this.page.close();
  }
}
