// The web build in a real browser, as a player meets it: the page boots to the menu behind its
// loading bar, the browser finds it installable, a tap on PLAY starts level 1 and the audio, a
// drag steers the squad, the pictures show the menu and the road, the page's visibility sends the
// app to the background and back, the browser's back gesture is the back key (and quitting from
// the leave dialog it opens leaves the page), coins survive a
// reload, with the server gone a second visit starts from the service worker's cache, and a
// browser without WebGL2 (or one refusing the game its context) gets a message. No error may reach the console on the way.
//
//   bash tools/web.sh test        # builds the site first; or, with the site built:
//   cd tests/web && node --test
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { GamePage, closeBrowser, launchBrowser, phone, serveSite } from './support/browser.mjs';
import { checkMenuPicture, checkRoadStart, startLevel1, strokeUntilSteered } from './support/checks.mjs';
import { decodePng } from './support/png.mjs';

// Where the menu's widgets stand on a 9:16 phone, as shares of the screen (from the top-left).
const smallPhone = { ...phone, deviceScaleFactor: 1 };
const SHOP = { x: 0.87, y: 0.153 };
const SHOP_FREE_COINS = { x: 0.5, y: 0.896 };
const ALLY_UPGRADE = { x: 0.19, y: 0.915 };
const LEAVE_YES = { x: 0.68, y: 0.584 };

describe('the web build in chromium', { timeout: 600000 }, () => {
  let server;
  let browser;
  let game;
  let offlineUrl;
  let workerState;
  const shots = process.env.SQUADFIRE_WEB_SHOTS;

  before(async () => {
    server = await serveSite();
    browser = await launchBrowser();
    game = await GamePage.open(browser, phone);
  });

  after(async () => {
    if (browser) await closeBrowser(browser);
    if (server) await server.stop();
  });

  test('the page boots to the menu and shows it', async () => {
    const started = await game.visit(server.url);
    await game.waitFor('level 1 loaded', (l) => l.event === 'level_loaded' && l.level === 1);
    await game.waitForState('MENU');
    console.log(`# menu reached ${((Date.now() - started) / 1000).toFixed(1)} s after the page was asked for`);
    // A few frames more: the menu fades in.
    await new Promise((r) => setTimeout(r, 1500));
    const png = await game.screenshot();
    if (shots) fs.writeFileSync(path.join(shots, 'web-menu-test.png'), png);
    const picture = decodePng(png);
    assert.equal(picture.width, 1080);
    assert.equal(picture.height, 1920);
    checkMenuPicture(picture);
    const loading = await game.page.$eval('#loading', (e) => ({ hidden: e.hidden, bar: e.querySelector('#progress').style.width }));
    assert.deepEqual(loading, { hidden: true, bar: '100%' }, 'the loading bar filled, then the loading screen went');
    const keepAwake = await game.page.evaluate(() => Module.squadfireWake?.wanted);
    assert.equal(keepAwake, true, 'the game keeps the screen awake (its wake lock is asked for)');
  });

  test('the page is installable: its manifest and icons as a browser reads them', async () => {
    const session = await game.page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await (await fetch(new URL('manifest.webmanifest', server.url))).json();
    assert.equal(manifest.name, 'Squadfire');
    assert.equal(manifest.orientation, 'portrait');
    assert.equal(manifest.display, 'fullscreen');
    for (const icon of manifest.icons) {
      const bytes = Buffer.from(await (await fetch(new URL(icon.src, server.url))).arrayBuffer());
      const picture = decodePng(bytes);
      assert.equal(`${picture.width}x${picture.height}`, icon.sizes, icon.src);
    }
  });

  test('a tap on PLAY starts level 1 and a drag steers the squad', async () => {
    // From here on the page is drawn at one pixel per CSS pixel, as a small phone's screen: a
    // slow machine's software WebGL then keeps its frame rate up, and the steering a drag gives
    // depends on the frame rate. The canvas follows the change of size.
    await game.page.setViewport(smallPhone);
    await new Promise((r) => setTimeout(r, 500));
    await startLevel1(game);
    const audio = await game.page.evaluate(() => Module.SDL2?.audioContext?.state);
    assert.equal(audio, 'running', 'the first touch started the audio');
    const beforePng = await game.screenshot();
    if (shots) fs.writeFileSync(path.join(shots, 'web-road-start-test.png'), beforePng);
    const before = decodePng(beforePng);
    assert.equal(before.width, 360, 'the canvas follows the page to its new size');
    const start = checkRoadStart(before);
    await strokeUntilSteered(game, start, before.width, (png) => {
      if (shots) fs.writeFileSync(path.join(shots, 'web-road-test.png'), png);
    });
  });

  test('level 1 on a phone\'s CPU: chromium slowed 4 times still plays it', async () => {
    // The game runs one frame per display frame; the page's frames are counted over a stretch of
    // level 1, at full speed and with the CPU slowed as a phone's is (Lighthouse's mobile figure).
    // The gaps between display frames over three seconds of play.
    const frameGaps = () => game.page.evaluate(() => new Promise((resolve) => {
      const gaps = [];
      let start = null;
      let last = null;
      const count = (now) => {
        if (last !== null) gaps.push(now - last);
        start ??= now;
        last = now;
        if (now - start < 3000) requestAnimationFrame(count);
        else resolve(gaps);
      };
      requestAnimationFrame(count);
    }));
    const measure = async (name) => {
      const gaps = await frameGaps();
      const sorted = [...gaps].sort((a, b) => a - b);
      const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
      console.log(`# level 1, ${name}: ${mean.toFixed(1)} ms a frame (${(1000 / mean).toFixed(0)} fps; median ` +
                  `${sorted[sorted.length >> 1].toFixed(1)} ms, slowest ${sorted.at(-1).toFixed(1)} ms, ${gaps.length} frames)`);
      return gaps.length;
    };
    await measure('full speed');
    const session = await game.page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    let frames;
    const lastFrame = game.trace.at(-1)?.frame ?? 0;
    try {
      frames = await measure('the CPU slowed 4 times');
    } finally {
      await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      await session.detach();
    }
    assert.ok(frames >= 10, `the page kept drawing (${frames} frames in 3 s)`);
    // And the game itself went on: its trace lines carry later frames.
    await game.waitFor('a later frame of the game', (l) => l.frame > lastFrame, 20);
  });

  test('the page hidden and shown is the app going to the background and back', async () => {
    const setHidden = (hidden) => game.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await game.waitForNew('ad', { action: 'app_state', state: 'background' }, 10).catch(async () => {
      // The trace line is written in the next frame, which a hidden page may not get.
      await setHidden(false);
      throw new Error('no app_state background');
    });
    await setHidden(false);
    await game.waitForNew('ad', { action: 'app_state', state: 'foreground' }, 10);
  });

  test('the browser back gesture is the back key and the page stays', async () => {
    await game.visit(server.url);
    await game.waitForState('MENU');
    const address = game.page.url();
    // On the menu the back key opens the leave dialog; back again cancels it with a sound.
    await game.page.goBack();
    await new Promise((r) => setTimeout(r, 700));
    await game.page.goBack();
    await game.waitForNew('sound', { clip: 'Decline' }, 10);
    assert.equal(game.page.url(), address, 'the page is still the game');
  });

  test('coins earned survive a reload', async () => {
    await game.visit(server.url);
    await game.waitForState('MENU');
    await new Promise((r) => setTimeout(r, 1200));
    await game.tap(SHOP.x, SHOP.y);
    await game.waitForState('SHOP', 15);
    await new Promise((r) => setTimeout(r, 800));
    await game.tap(SHOP_FREE_COINS.x, SHOP_FREE_COINS.y);
    // A rewarded ad of 5 s, then six landings; the last stores the total.
    const paid = await game.waitForNew('profile', { key: 'money', value: 350 }, 40);
    assert.ok(paid);
    await new Promise((r) => setTimeout(r, 500));

    await game.visit(server.url);
    await game.waitForState('MENU');
    await new Promise((r) => setTimeout(r, 1200));
    // 350 coins buy the 250-coin upgrade; a new profile's 100 would not.
    await game.tap(ALLY_UPGRADE.x, ALLY_UPGRADE.y);
    await game.waitForNew('profile', { key: 'money', value: 100 }, 15);
  });

  test('a second tab of the game says the game is open elsewhere and does not start', async () => {
    const second = await GamePage.open(browser, phone);
    await second.visit(server.url);
    await second.page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 20000 });
    const text = await second.page.$eval('#message', (e) => e.textContent);
    assert.match(text, /already open in another tab/);
    assert.ok(!second.trace.some((l) => l.event === 'state'), 'the second tab\'s game never started');
    await second.page.close();
    await game.page.bringToFront();
  });

  test('quitting from the leave dialog leaves the page as a closed app would', async () => {
    // One game per browser: the first tab lets go of it (its service worker stays, for the
    // offline visit below).
    workerState = await game.page.evaluate(async () => (await navigator.serviceWorker.ready).active?.state);
    await game.page.goto('about:blank');
    const leaving = await GamePage.open(browser, smallPhone);
    await leaving.visit(server.url);
    await leaving.waitForState('MENU');
    await new Promise((r) => setTimeout(r, 1000));
    await leaving.page.goBack();
    await new Promise((r) => setTimeout(r, 1000));
    const left = leaving.page.waitForNavigation({ timeout: 15000 });
    await leaving.tap(LEAVE_YES.x, LEAVE_YES.y);
    await leaving.waitFor('quit', (l) => l.event === 'quit', 15);
    await left;
    assert.equal(leaving.page.url(), 'about:blank', 'back past the game to the page it was opened from');
    assert.deepEqual(leaving.errors, []);
    await leaving.page.close();
  });

  test('with the server gone, a second visit starts from the service worker\'s cache', async () => {
    assert.equal(workerState, 'activated');
    await server.stop();
    const offline = await GamePage.open(browser, phone);
    offlineUrl = server.url;
    await offline.visit(server.url);
    await offline.waitForState('MENU', 90);
    assert.deepEqual(offline.errors, [], 'no errors offline');
    await offline.page.close();
  });

  // A browser without WebGL2 hears it before any download; one that offers it but refuses the
  // game its context hears it from the game, which tried.
  for (const { name, without, program } of [
    { name: 'a browser without WebGL2', without: () => { delete window.WebGL2RenderingContext; }, program: false },
    { name: 'a browser that refuses a WebGL2 context', program: true, without: () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    } },
  ]) {
    test(`${name}: the page says so instead of starting`, async () => {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(without);
      await page.goto(offlineUrl);
      await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 90000 });
      const shown = await page.$eval('#message', (e) => e.textContent);
      assert.match(shown, /draws with WebGL2, which this browser does not offer or has switched off/);
      const canvas = await page.$eval('#canvas', (e) => e.style.visibility);
      assert.equal(canvas, 'hidden');
      const downloaded = await page.evaluate(() => performance.getEntriesByType('resource').some((e) => e.name.endsWith('.wasm')));
      assert.equal(downloaded, program, program ? 'the game tried its own context' : 'nothing was downloaded');
      await page.close();
    });
  }

  test('no error reached the console', () => {
    assert.deepEqual(game.errors, []);
    const engineWarnings = game.warnings.filter((w) => w.startsWith('[warning]'));
    assert.deepEqual(engineWarnings, [], 'nor a warning of the game');
  });
});
