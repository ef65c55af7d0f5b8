// The web build's pictures for the README: the menu in chromium at three screens, two phones of
// 9:16 and 9:19.5 and a tablet held upright, written as docs/web-menu-WIDTHxHEIGHT.png. Each is
// checked for its size and for the PLAY button standing whole inside the screen.
//
//   node screenshots.mjs ../../docs      (bash tools/web.sh screenshots builds the site first)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { GamePage, closeBrowser, launchBrowser, serveSite } from './support/browser.mjs';
import { decodePng, near } from './support/png.mjs';

const screens = [
  { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { width: 360, height: 780, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
];
const GREEN = [0x3c, 0xc4, 0x6b];

/** The bounding box of the PLAY button's green, in pixels. */
function greenBox(picture) {
  let left = Infinity, top = Infinity, right = -1, bottom = -1;
  for (let y = 0; y < picture.height; y += 2) {
    for (let x = 0; x < picture.width; x += 2) {
      const i = (y * picture.width + x) * 4;
      if (!near([picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]], GREEN, 12)) continue;
      left = Math.min(left, x);
      right = Math.max(right, x);
      top = Math.min(top, y);
      bottom = Math.max(bottom, y);
    }
  }
  return { left, top, right, bottom };
}

const out = process.argv[2] || '.';
const server = await serveSite();
const browser = await launchBrowser();
try {
  for (const screen of screens) {
    const game = await GamePage.open(browser, screen);
    await game.visit(server.url);
    await game.waitForState('MENU');
    await new Promise((r) => setTimeout(r, 2000));
    const png = await game.screenshot();
    const picture = decodePng(png);
    const width = screen.width * screen.deviceScaleFactor;
    const height = screen.height * screen.deviceScaleFactor;
    assert.equal(picture.width, width);
    assert.equal(picture.height, height);
    const play = greenBox(picture);
    assert.ok(play.right > play.left && play.left > 0 && play.right < width - 1 && play.bottom < height - 1,
              `the PLAY button stands inside the ${width}x${height} screen`);
    assert.deepEqual(game.errors, []);
    const file = path.join(out, `web-menu-${width}x${height}.png`);
    fs.writeFileSync(file, png);
    console.log(`screenshots: ${file} (${(png.length / 1024).toFixed(0)} KB)`);
    await game.page.close();
  }
} finally {
  await closeBrowser(browser);
  await server.stop();
}
