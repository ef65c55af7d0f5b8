// The checks every browser engine's tests share, read the same way whichever driver runs the page
// (support/driver.mjs): the menu's picture, level 1 started by a tap on PLAY, and a drag that steers
// the squad. Places are shares of the screen, from the top-left; counts of pixels are shares of
// the picture's area, so any screen size of a 9:16 phone passes.
import assert from 'node:assert/strict';
import { colourAt, decodePng, findColour, near } from './png.mjs';

// The screens' colours (tools/assetgen/palette.py) and the squad's blue.
export const GREEN = [0x3c, 0xc4, 0x6b];
export const GOLD = [0xff, 0xc9, 0x3c];
export const isSquadBlue = (c) => c[2] > 170 && c[2] - c[0] > 110 && c[1] > 90 && c[1] < 190;
// The leader's bare head: skin, found nowhere else on the road.
export const isSkin = (c) => c[0] > 200 && c[1] > 150 && c[1] < 220 && c[2] > 90 && c[2] < 180 && c[0] - c[2] > 60;

// Where the menu's widgets stand on a 9:16 phone.
export const PLAY = { x: 0.5, y: 0.76 };
export const TUTORIAL = { x: 0.5, y: 0.81 };
// The band of the road the squad runs in.
const ROAD = { left: 0, top: 0.35, right: 1, bottom: 0.65 };

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

/** The menu as drawn: the green PLAY button, the squad's leader in the middle, the coin counter. */
export function checkMenuPicture(picture) {
  const area = picture.width * picture.height;
  assert.ok(near(colourAt(picture, PLAY.x * picture.width, PLAY.y * picture.height), GREEN),
            'the PLAY button is green where it stands');
  const squad = findColour(picture, isSquadBlue, { left: 0.35, top: 0.4, right: 0.65, bottom: 0.6 });
  assert.ok(squad.count > area / 1500, `the squad's leader stands on the road in the middle (${squad.count} blue pixels)`);
  const coins = findColour(picture, (c) => near(c, GOLD, 40), { left: 0.66, top: 0.03, right: 0.78, bottom: 0.11 });
  assert.ok(coins.count > area / 6000, `the coin counter shows its coin at the top right (${coins.count} gold pixels)`);
}

/** From the menu, a tap on PLAY, then a tap closing the first-run hint on how to steer. */
export async function startLevel1(game) {
  await game.tap(PLAY.x, PLAY.y);
  await game.waitForState('INGAME', 30);
  await pause(800);
  await game.tap(TUTORIAL.x, TUTORIAL.y);
  await pause(500);
}

/** The picture of level 1 just started: the leader in the middle of the road, the menu gone. */
export function checkRoadStart(picture) {
  const start = findColour(picture, isSkin, ROAD);
  assert.ok(start.count > (picture.width * picture.height) / 2000, `the squad's leader is on the road (${start.count} pixels of skin)`);
  assert.ok(Math.abs(start.x / picture.width - 0.5) < 0.15, 'it starts in the middle');
  assert.ok(!near(colourAt(picture, PLAY.x * picture.width, PLAY.y * picture.height), GREEN), 'the menu has gone');
  return start;
}

/**
 * Drags right until a stroke has clearly moved the squad right. The steering a drag gives depends
 * on how many frames the browser draws while the finger moves (each frame reads the finger's move
 * since the last one), so a slow or busy machine steers less per stroke: the finger strokes again,
 * up to five times. Each stroke is measured from the picture before it, since the level runs on
 * meanwhile (soldiers join the squad, the finish draws the leader back to the centre line). A squad
 * that no stroke moves fails. `keep(png)` sees each picture.
 */
export async function strokeUntilSteered(game, start, width, keep = () => {}) {
  const enough = 0.015 * width;
  let before = start;
  let steered = start;
  let most = -Infinity;
  for (let stroke = 0; stroke < 5 && most <= enough; ++stroke) {
    await game.dragAndHold(0.35, 0.8, 0.3, 0);
    await pause(400);
    const png = await game.screenshot();
    await game.lift();
    keep(png);
    steered = findColour(decodePng(png), isSkin, ROAD);
    assert.ok(steered.count > 0, `the leader is still on the road after stroke ${stroke + 1}`);
    most = Math.max(most, steered.x - before.x);
    before = steered;
  }
  assert.ok(most > enough, `a stroke to the right moves the squad right (from x ${start.x.toFixed(0)}; ` +
            `the most one stroke moved it: ${most.toFixed(1)} px)`);
  return steered;
}
