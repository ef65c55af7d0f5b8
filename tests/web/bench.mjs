// The web build's figures for BENCHMARKS.md: download sizes (as served and gzipped), the time
// from asking for the page to the menu in headless chromium, and the frame time of level 1's
// first fight with software WebGL (SwiftShader): the page's display frames counted for 2.5 s
// from the first shot (the game runs one frame per display frame).
//
//   node bench.mjs            (the site built: bash tools/web.sh build)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { GamePage, closeBrowser, launchBrowser, root, serveSite } from './support/browser.mjs';

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
for (const file of ['squadfire.wasm', 'squadfire.js', 'squadfire.data']) {
  const bytes = fs.readFileSync(path.join(root, 'build/web/program', file));
  console.log(`${file}: ${kb(bytes.length)}, gzipped ${kb(zlib.gzipSync(bytes, { level: 9 }).length)}`);
}

const server = await serveSite();
const browser = await launchBrowser();
try {
  const screens = [
    { name: '540x960 (ratio 1)', width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
    { name: '1080x1920 (360x640 at ratio 3)', width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  ];
  for (const screen of screens) {
    const menu = [];
    let game;
    for (let run = 0; run < 3; ++run) {
      game = await GamePage.open(browser, screen);
      const started = await game.visit(server.url);
      await game.waitForState('MENU');
      menu.push((Date.now() - started) / 1000);
      if (run < 2) await game.page.close();
    }
    menu.sort((a, b) => a - b);
    console.log(`${screen.name}: the menu ${menu[1].toFixed(2)} s after the page was asked for (median of 3)`);
    // Level 1's first fight: from the first shot, four seconds of frames.
    await new Promise((r) => setTimeout(r, 1200));
    await game.tap(0.5, 0.76);
    await game.waitForState('INGAME', 30);
    await new Promise((r) => setTimeout(r, 800));
    await game.tap(0.5, 0.81);
    await game.waitFor('a shot', (l) => l.event === 'effect' && l.name === 'Gunfire', 60);
    const { frames, elapsed } = await game.page.evaluate(() => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const count = () => {
        ++frames;
        if (performance.now() - start < 2500) requestAnimationFrame(count);
        else resolve({ frames, elapsed: performance.now() - start });
      };
      requestAnimationFrame(count);
    }));
    const ms = elapsed / frames;
    console.log(`${screen.name}: level 1's fight ${ms.toFixed(1)} ms a frame (${(1000 / ms).toFixed(0)} fps over ${frames} frames)`);
    await game.page.close();
  }
} finally {
  await closeBrowser(browser);
  await server.stop();
}
