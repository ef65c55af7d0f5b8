// The web build in the other two browser engines a phone may bring: Firefox ESR (puppeteer-core
// through WebDriver BiDi) and WebKitGTK, the engine of every iPhone's browser (its WebDriver,
// through selenium-webdriver). Both draw WebGL2 only on an X display: the tests start Xvfb
// themselves, and a null sound server for Firefox, whose audio starts only with one. Each engine
// gets the same checks as chromium (support/checks.mjs): it boots to the menu and draws it, a tap
// on PLAY starts level 1, a drag steers, coins survive a reload, and no error is printed.
// Where the engines differ: Firefox reports no touch points (navigator.maxTouchPoints is 0) yet
// takes the finger's taps; WebKit's driver has no console log, so its driver reads the lines the
// page keeps (window.squadfirePrinted, with ?trace); neither emulates a phone's pixel ratio.
//
// A machine without an engine skips its tests with a message; in CI (CI=true) that is a failure.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, test } from 'node:test';
import puppeteer from 'puppeteer-core';
import { GamePage, serveSite } from './support/browser.mjs';
import { checkMenuPicture, checkRoadStart, startLevel1, strokeUntilSteered } from './support/checks.mjs';
import { startDisplay, startSoundServer } from './support/display.mjs';
import { decodePng } from './support/png.mjs';
import { WebKitGame, launchWebKit, miniBrowser, webkitDriver } from './support/webkit.mjs';

// A 9:16 phone at one pixel per CSS pixel (MiniBrowser's window is no narrower than about 450).
const screen = { width: 450, height: 800, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const SHOP = { x: 0.87, y: 0.153 };
const SHOP_FREE_COINS = { x: 0.5, y: 0.896 };
const ALLY_UPGRADE = { x: 0.19, y: 0.915 };
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const withBound = (what, promise, seconds) => Promise.race([promise, pause(seconds * 1000).then(() => {
  throw new Error(`${what} took more than ${seconds} s`);
})]);

const engines = [
  {
    name: 'Firefox ESR',
    needs: ['/usr/bin/firefox-esr', '/usr/bin/Xvfb', '/usr/bin/pulseaudio'],
    // Its audio context resumes on the first touch only with a sound server to play to.
    async launch(world) {
      world.sound = await startSoundServer();
      const browser = await withBound('starting Firefox', puppeteer.launch({
        browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, protocolTimeout: 180000,
        env: { ...process.env, DISPLAY: world.display.display, PULSE_SERVER: world.sound.server },
      }), 60);
      return { open: () => GamePage.open(browser, screen), close: () => browser.close() };
    },
  },
  {
    name: 'WebKitGTK',
    needs: [webkitDriver, miniBrowser, '/usr/bin/Xvfb'],
    async launch(world) {
      const session = await withBound('starting WebKit', launchWebKit(world.display.display), 60);
      return { open: () => WebKitGame.open(session, screen), close: () => session.close() };
    },
  },
];

for (const engine of engines) {
  const missing = engine.needs.filter((file) => !fs.existsSync(file));
  const reason = missing.length ? `${engine.name} is not installed here (no ${missing.join(', ')}; bash tools/setup.sh web installs it)` : null;
  if (reason && process.env.CI !== 'true') {
    console.log(`# skipping ${engine.name}: ${reason}`);
    describe(`the web build in ${engine.name}`, { skip: reason }, () => {});
    continue;
  }

  describe(`the web build in ${engine.name}`, { timeout: 600000 }, () => {
    const world = {};
    let server;
    let browser;
    let game;

    before(async () => {
      assert.equal(reason, null, reason);
      server = await serveSite();
      world.display = await startDisplay();
      browser = await engine.launch(world);
      game = await browser.open();
    });

    after(async () => {
      await game?.close().catch(() => {});
      await browser?.close().catch(() => {});
      await world.sound?.stop();
      await world.display?.stop();
      await server?.stop();
    });

    test('the page boots to the menu and draws it', async () => {
      const started = await game.visit(server.url);
      await game.waitForState('MENU');
      console.log(`# ${engine.name}: the menu ${((Date.now() - started) / 1000).toFixed(1)} s after the page was asked for`);
      await pause(1500);
      const picture = decodePng(await game.screenshot());
      assert.equal(`${picture.width}x${picture.height}`, `${screen.width}x${screen.height}`);
      checkMenuPicture(picture);
    });

    test('a tap on PLAY starts level 1 and a drag steers the squad', async () => {
      await startLevel1(game);
      // The audio context starts with the first touch; it reports 'running' once the engine's
      // audio thread has it (a moment later in Firefox, with its sound server).
      const readTouch = () => game.evaluate(() => ({ audio: Module.SDL2?.audioContext?.state, points: navigator.maxTouchPoints }));
      let touch = await readTouch();
      for (let tries = 0; touch.audio !== 'running' && tries < 20; ++tries) {
        await pause(250);
        touch = await readTouch();
      }
      console.log(`# ${engine.name}: audio ${touch.audio}, ${touch.points} touch points reported`);
      assert.equal(touch.audio, 'running', 'the first touch started the audio');
      const before = decodePng(await game.screenshot());
      const start = checkRoadStart(before);
      await strokeUntilSteered(game, start, before.width);
    });

    test('coins earned survive a reload', async () => {
      await game.visit(server.url);
      await game.waitForState('MENU');
      await pause(1200);
      await game.tap(SHOP.x, SHOP.y);
      await game.waitForState('SHOP', 15);
      await pause(800);
      await game.tap(SHOP_FREE_COINS.x, SHOP_FREE_COINS.y);
      // A rewarded ad of 5 s, then six landings; the last stores the total.
      await game.waitForNew('profile', { key: 'money', value: 350 }, 120);
      await pause(500);
      await game.visit(server.url);
      await game.waitForState('MENU');
      await pause(1200);
      // 350 coins buy the 250-coin upgrade; a new profile's 100 would not.
      await game.tap(ALLY_UPGRADE.x, ALLY_UPGRADE.y);
      await game.waitForNew('profile', { key: 'money', value: 100 }, 15);
    });

    test('no error was printed', () => {
      assert.deepEqual(game.errors, []);
      assert.deepEqual(game.warnings.filter((w) => w.startsWith('[warning]')), [], 'nor a warning of the game');
    });
  });
}
