// The near road in a picture of the page: whether the sea covers it, read from the colours of
// level 1's look, so the browser tests can tell a sea drawn over the road from the sea beside it.
import { colourAt } from './png.mjs';

// Level 1's sea (Materials/Water/Water1: #2fa4d9, deep #1a5a77) and the road (Materials/World/Road:
// #4a5568) in any light: a lit or shaded surface keeps its colour's proportions. The squad's blue,
// the gate boards' blue and green, the kerbs and the interface's navy have other proportions.
const proportions = (c, r, g, within) =>
  c[2] > 40 && Math.abs(c[0] / c[2] - r) < within && Math.abs(c[1] / c[2] - g) < within;
const isSea = (c) => proportions(c, 0.22, 0.756, 0.065);
// The road is one flat colour under the sun, darker in shadow; the sea's glints, and the sea seen
// through the level bar's edge, come near its proportions but are brighter or off by more.
const isRoad = (c) => c[2] < 175 && proportions(c, 0.703, 0.814, 0.04);

/**
 * How many of the rows show the sea over the near road. The road reaches the screen's bottom from
 * kerb to kerb wherever the camera follows the squad: a row that shows the road may show no sea
 * between its leftmost and rightmost road pixels (the sea beyond the kerbs is the sea's place),
 * and a row where the road is hidden (a gate's boards passing under the camera) may not be mostly sea.
 */
export function seaOverRoadRows(picture, rows) {
  let faulty = 0;
  const y0 = Math.floor(rows.top * picture.height);
  const y1 = Math.floor(rows.bottom * picture.height);
  for (let y = y0; y < y1; ++y) {
    let first = -1;
    let last = -1;
    let road = 0;
    let seaInRow = 0;
    for (let x = 0; x < picture.width; ++x) {
      const c = colourAt(picture, x, y);
      seaInRow += isSea(c) ? 1 : 0;
      if (!isRoad(c)) continue;
      if (first < 0) first = x;
      last = x;
      ++road;
    }
    if (road < picture.width / 10) {
      if (seaInRow > picture.width / 2) ++faulty;
      continue;
    }
    let sea = 0;
    for (let x = first + 1; x < last; ++x) sea += isSea(colourAt(picture, x, y)) ? 1 : 0;
    // A few sea-blue pixels may be a reflection's edge; a sheet of water is more.
    if (sea > picture.width / 50) ++faulty;
  }
  return faulty;
}
