// The web build's film: the page's canvas captured picture after picture, as a player watches it,
// over three minutes of menu and then a whole level 1 played with a finger that never lifts and
// weaves from side to side. In no captured picture may the sea cover the near road: the bottom of
// the screen, under the squad, is road from kerb to kerb in the menu and in play.
//
//   bash tools/web.sh build && (cd tests/web && node --test film.test.mjs)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { GamePage, closeBrowser, launchBrowser, serveSite } from './support/browser.mjs';
import { PLAY, TUTORIAL } from './support/checks.mjs';
import { decodePng } from './support/png.mjs';
import { seaOverRoadRows } from './support/road.mjs';

// A 9:16 phone at one pixel per CSS pixel, small so that software WebGL keeps its frame rate.
const filmPhone = { width: 270, height: 480, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// The near road's rows on the screen (shares from the top): below the menu's upgrade buttons, and
// under the squad in play.
const MENU_ROWS = { top: 0.955, bottom: 1 };
const PLAY_ROWS = { top: 0.85, bottom: 1 };

const MENU_SECONDS = 180;
const LONGEST_LEVEL_SECONDS = 150;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

describe('the web build filmed in chromium', { timeout: 900000 }, () => {
  let server;
  let browser;
  let game;
  const shots = process.env.SQUADFIRE_WEB_SHOTS;

  before(async () => {
    server = await serveSite();
    browser = await launchBrowser();
    game = await GamePage.open(browser, filmPhone);
  });

  after(async () => {
    if (browser) await closeBrowser(browser);
    if (server) await server.stop();
  });

  /** Captures pictures until `done()` or `seconds` pass; counts those with the sea over `rows`. */
  async function film(name, rows, seconds, done = () => false) {
    const film = { captured: 0, sea: 0, worstRows: 0 };
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end && !done()) {
      const png = await game.screenshot();
      const faulty = seaOverRoadRows(decodePng(png), rows);
      ++film.captured;
      if (faulty > 0) {
        if (film.sea === 0 && shots) fs.writeFileSync(path.join(shots, `web-film-${name.replace(/ /g, '')}.png`), png);
        ++film.sea;
      }
      film.worstRows = Math.max(film.worstRows, faulty);
      await sleep(100);
    }
    console.log(`# ${name}: ${film.captured} pictures, the sea over the near road in ${film.sea}` +
                ` (at worst in ${film.worstRows} rows)`);
    return film;
  }

  test('three minutes of menu show the near road in every captured picture', async () => {
    await game.visit(server.url);
    await game.waitForState('MENU');
    await sleep(1500);
    const menu = await film('menu', MENU_ROWS, MENU_SECONDS);
    assert.ok(menu.captured > 100, `pictures were captured all along (${menu.captured})`);
    assert.equal(menu.sea, 0, `the sea covered the near road in ${menu.sea} of ${menu.captured} pictures`);
    assert.deepEqual(game.errors, []);
  });

  test('level 1 played through with a weaving finger shows the near road in every captured picture', async () => {
    await game.tap(PLAY.x, PLAY.y);
    await game.waitForState('INGAME', 30);
    await sleep(800);
    await game.tap(TUTORIAL.x, TUTORIAL.y);
    await sleep(300);
    const { width, height } = game.size();
    const y = 0.7 * height;
    await game.page.touchscreen.touchStart(0.5 * width, y);
    const started = Date.now();
    let weaving = true;
    // The finger sweeps across the middle quarter of the screen every two seconds, never lifting
    // (how far a swipe steers depends on the frame rate, which is low under software WebGL).
    const finger = (async () => {
      while (weaving) {
        const t = (Date.now() - started) / 1000;
        await game.page.touchscreen.touchMove(width * (0.5 + 0.12 * Math.sin(Math.PI * t)), y);
        await sleep(50);
      }
    })();
    const over = () => game.trace.some((l) => l.event === 'level_finished' ||
                                              (l.event === 'state' && ['WIN', 'LOSE', 'REVIVE'].includes(l.state)));
    const level = await film('level 1', PLAY_ROWS, LONGEST_LEVEL_SECONDS, over);
    weaving = false;
    await finger;
    await game.lift();
    assert.ok(over(), 'the level ended');
    assert.ok(level.captured > 20, `pictures were captured all along (${level.captured})`);
    assert.equal(level.sea, 0, `the sea covered the near road in ${level.sea} of ${level.captured} pictures`);
    assert.deepEqual(game.errors, []);
  });
});
