// Reads the PNG pictures the browser's screenshots give (8-bit RGB or RGBA, not interlaced) into
// RGBA pixels, so tests can look at colours where things stand.
import zlib from 'node:zlib';

/** A decoded picture: width, height and RGBA bytes, rows from the top. */
export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG file');
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8];
      const colour = body[9];
      if (depth !== 8 || body[12] !== 0 || (colour !== 2 && colour !== 6)) {
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${colour}, interlace ${body[12]})`);
      }
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = up ? up[i] : 0;
      const c = up && i >= channels ? up[i - channels] : 0;
      let value = line[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = value & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0, j = 0; i < rows.length; i += channels, j += 4) {
    rgba[j] = rows[i];
    rgba[j + 1] = rows[i + 1];
    rgba[j + 2] = rows[i + 2];
    rgba[j + 3] = channels === 4 ? rows[i + 3] : 255;
  }
  return { width, height, rgba };
}

/** The colour at (x, y) from the top-left, as [r, g, b]. */
export function colourAt(picture, x, y) {
  const i = (Math.floor(y) * picture.width + Math.floor(x)) * 4;
  return [picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]];
}

/** Whether two colours are within `tolerance` on each channel. */
export function near(colour, target, tolerance = 24) {
  return colour.every((c, i) => Math.abs(c - target[i]) <= tolerance);
}

/**
 * The pixels of a rectangle (fractions of the picture, from the top-left) whose colour `test`
 * accepts: their count and their centre, in pixels.
 */
export function findColour(picture, test, box = { left: 0, top: 0, right: 1, bottom: 1 }) {
  let count = 0;
  let sumX = 0;
  let sumY = 0;
  const x0 = Math.floor(box.left * picture.width);
  const x1 = Math.floor(box.right * picture.width);
  const y0 = Math.floor(box.top * picture.height);
  const y1 = Math.floor(box.bottom * picture.height);
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      if (test(colourAt(picture, x, y))) {
        ++count;
        sumX += x;
        sumY += y;
      }
    }
  }
  return { count, x: count ? sumX / count : NaN, y: count ? sumY / count : NaN };
}
