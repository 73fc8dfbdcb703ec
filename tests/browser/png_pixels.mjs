// Reads the pixels of a PNG as Chromium writes its screenshots: 8 bits a sample, grey, grey
// with alpha, RGB or RGBA, not interlaced. Anything else throws, naming what it met.

import { inflateSync } from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const kSamples = { 0: 1, 2: 3, 4: 2, 6: 4 };  // colour type -> samples a pixel

// The image in `png` (a Buffer) as { width, height, channels, data }: `data` holds `channels`
// bytes a pixel, row after row, the filters undone.
export function DecodePng(png) {
  if (png.length < 8 || !png.subarray(0, 8).equals(kSignature)) throw new Error('not a PNG');
  let header = null;
  const compressed = [];
  for (let at = 8; at + 8 <= png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      header = {
        width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
        colour: body[9], interlace: body[12],
      };
    } else if (type === 'IDAT') {
      compressed.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  if (header === null) throw new Error('PNG without IHDR');
  const channels = kSamples[header.colour];
  if (header.depth !== 8 || channels === undefined || header.interlace !== 0) {
    throw new Error(`PNG of depth ${header.depth}, colour type ${header.colour}, ` +
                    `interlace ${header.interlace}: not read here`);
  }
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = header.width * channels;
  if (raw.length < header.height * (stride + 1)) throw new Error('PNG data cut short');
  const data = Buffer.alloc(header.height * stride);
  for (let y = 0; y < header.height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = y * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? data[row + x - channels] : 0;
      const up = y > 0 ? data[row - stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? data[row - stride + x - channels] : 0;
      let predicted;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        case 3: predicted = (left + up) >> 1; break;
        case 4: predicted = Paeth(left, up, upLeft); break;
        default: throw new Error(`PNG row ${y} has filter ${filter}`);
      }
      data[row + x] = (line[x] + predicted) & 0xff;
    }
  }
  return { width: header.width, height: header.height, channels, data };
}

function Paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// How much an image shows: the number of distinct colours and the share of pixels that differ
// from its commonest colour (the background).
export function Ink(image) {
  const counts = new Map();
  const { channels, data } = image;
  for (let at = 0; at < data.length; at += channels) {
    let key = 0;
    for (let c = 0; c < channels; ++c) key = key * 256 + data[at + c];
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  const pixels = image.width * image.height;
  let background = 0;
  for (const count of counts.values()) background = Math.max(background, count);
  return { colours: counts.size, share: pixels === 0 ? 0 : (pixels - background) / pixels };
}
