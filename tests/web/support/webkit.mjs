// WebKitGTK, the engine of every iPhone's browser, driven through its WebDriver (Debian's
// webkit2gtk-driver, which starts MiniBrowser) with the selenium-webdriver client. Its WebDriver
// has no console-log endpoint, so the page keeps what it prints (window.squadfirePrinted, with
// ?trace) and this driver reads the new lines a few times a second. It has no headless mode: it
// runs on an X display (Xvfb). The finger is a WebDriver touch pointer.
import fs from 'node:fs';
import net from 'node:net';
import { Builder } from 'selenium-webdriver';
import input from 'selenium-webdriver/lib/input.js';
import { startBounded } from './display.mjs';
import { GameDriver } from './driver.mjs';

export const webkitDriver = '/usr/bin/WebKitWebDriver';
export const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const POLL_MS = 150;

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

/** Starts WebKitWebDriver on `display` and a MiniBrowser session; resolves to { driver, close() }. */
export async function launchWebKit(display) {
  const port = await freePort();
  // Mesa's llvmpipe rasterizes on as many threads as the machine has cores. With 8 or more
  // WebKit's page crashed (SIGSEGV inside swrast_dri, on WebKit's compositor thread) within
  // seconds of the shop's coin shower, run after run; with 0, 2 or 4 it never did. With none
  // the rasterizing stays on the thread that draws.
  const env = { ...process.env, DISPLAY: display, LP_NUM_THREADS: '0' };
  const server = startBounded(webkitDriver, [`--port=${port}`], { env,
                                                                  stdio: ['ignore', 'ignore', 'ignore'] });
  const exited = new Promise((resolve) => server.once('exit', resolve));
  const stop = async () => {
    if (server.exitCode === null && server.signalCode === null) server.kill('SIGTERM');
    await Promise.race([exited, new Promise((r) => setTimeout(r, 5000))]);
    if (server.exitCode === null && server.signalCode === null) server.kill('SIGKILL');
  };
  try {
    // The driver listens within a moment; the session is asked for until it answers.
    const end = Date.now() + 30000;
    let driver;
    for (;;) {
      try {
        driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
        }).build();
        break;
      } catch (error) {
        if (Date.now() > end || server.exitCode !== null) throw new Error(`no WebKit session: ${error.message}`);
        await new Promise((r) => setTimeout(r, 300));
      }
    }
    await driver.manage().setTimeouts({ script: 60000, pageLoad: 60000 });
    return {
      driver,
      close: async () => {
        await Promise.race([driver.quit().catch(() => {}), new Promise((r) => setTimeout(r, 10000))]);
        await stop();
      },
    };
  } catch (error) {
    await stop();
    throw error;
  }
}

/** The game in MiniBrowser's one window, sized so the page is `screen` CSS pixels. */
export class WebKitGame extends GameDriver {
  constructor(driver) {
    super();
    this.driver = driver;
    this.read = 0;
    this.polling = null;
    // One WebDriver command at a time: the reader's polls and the test's commands take turns.
    this.queue = Promise.resolve();
  }

  static async open(session, screen) {
    const game = new WebKitGame(session.driver);
    await game.resize(screen);
    return game;
  }

  command(fn) {
    const run = this.queue.then(fn);
    this.queue = run.catch(() => {});
    return run;
  }

  /** Sizes the window so that its page is `screen` (the window's frame taken off). */
  async resize(screen) {
    const window = this.driver.manage().window();
    await this.command(() => window.setRect({ x: 0, y: 0, width: screen.width, height: screen.height }));
    const inner = await this.command(() => this.driver.executeScript('return [innerWidth, innerHeight]'));
    const rect = await this.command(() => window.getRect());
    await this.command(() => window.setRect({ width: rect.width + screen.width - inner[0],
                                              height: rect.height + screen.height - inner[1] }));
    const [width, height] = await this.command(() => this.driver.executeScript('return [innerWidth, innerHeight]'));
    this.screen = { width, height };
  }

  async visit(url, options = '') {
    this.stopReading();
    this.trace = [];
    this.read = 0;
    const started = Date.now();
    await this.command(() => this.driver.get(`${url}?trace${options}`));
    // Errors the page meets from here on are printed lines too.
    await this.command(() => this.driver.executeScript(`
      window.addEventListener('error', (e) => window.squadfirePrinted?.push('[error] page error: ' + e.message));`));
    this.startReading();
    return started;
  }

  startReading() {
    let stopped = false;
    const poll = async () => {
      if (stopped) return;
      try {
        const lines = await this.command(() => this.driver.executeScript(
          'return (window.squadfirePrinted || []).slice(arguments[0])', this.read));
        if (stopped) return;
        this.read += lines.length;
        for (const text of lines) {
          this.printed(text, text.startsWith('[error]') ? 'error' : text.startsWith('[warning]') ? 'warning' : 'log');
        }
      } catch (error) {
        // A page between two documents has nothing to read; the next poll reads on. A session
        // that has gone (its page crashed) reads nothing ever again: every wait fails now.
        if (error.name === 'NoSuchSessionError') {
          this.lost(`WebKit's session ended (its page crashed?): ${error.message}`);
          return;
        }
      }
      if (!stopped) this.polling.timer = setTimeout(poll, POLL_MS);
    };
    this.polling = { stop: () => { stopped = true; clearTimeout(this.polling?.timer); }, timer: null };
    this.polling.timer = setTimeout(poll, 0);
  }

  stopReading() {
    this.polling?.stop();
    this.polling = null;
  }

  size() {
    return this.screen;
  }

  at(fx, fy) {
    return { x: Math.round(fx * this.screen.width), y: Math.round(fy * this.screen.height), origin: input.Origin.VIEWPORT };
  }

  perform(build) {
    return this.command(async () => {
      const finger = new input.Pointer('finger', input.Pointer.Type.TOUCH);
      const actions = this.driver.actions({ async: true });
      actions.insert(finger, ...build(finger));
      await actions.perform();
    });
  }

  async tap(fx, fy) {
    await this.perform((f) => [f.move(this.at(fx, fy)), f.press(), { type: 'pause', duration: 80 }, f.release()]);
  }

  async dragAndHold(fx, fy, dx, dy, steps = 12) {
    const moves = [];
    for (let i = 1; i <= steps; ++i) moves.push(f => f.move({ ...this.at(fx + (dx * i) / steps, fy + (dy * i) / steps), duration: 30 }));
    await this.perform((f) => [f.move(this.at(fx, fy)), f.press(), ...moves.map((m) => m(f))]);
    this.held = { fx: fx + dx, fy: fy + dy };
  }

  async lift() {
    const { fx, fy } = this.held;
    await this.perform((f) => [f.move(this.at(fx, fy)), f.release()]);
  }

  async screenshot() {
    return Buffer.from(await this.command(() => this.driver.takeScreenshot()), 'base64');
  }

  evaluate(fn, ...args) {
    return this.command(() => this.driver.executeScript(`return (${fn}).apply(null, arguments)`, ...args));
  }

  async close() {
    this.stopReading();
    await this.queue;
  }
}

/** Whether this machine has WebKitGTK's driver and browser. */
export function webkitInstalled() {
  return fs.existsSync(webkitDriver) && fs.existsSync(miniBrowser);
}
