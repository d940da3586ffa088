// Draws the page's icons: a light grey die showing five on the game's blue, as PNG files of
// the usual sizes. Usage: node tools/make_die_icons.mjs FOLDER (the icons are kept in web/icons).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const BLUE = [0x00, 0x00, 0xaa];
const GREY = [0xaa, 0xaa, 0xaa];
const PIP = [0x00, 0x00, 0x00];

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), data])) >>> 0);
  return Buffer.concat([head, data, crc]);
}

function png(size, colourAt) {
  const rows = [];
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 3);
    for (let x = 0; x < size; ++x) Buffer.from(colourAt(x / size, y / size)).copy(row, 1 + x * 3);
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows), {level: 9})),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// The die fills the middle 70 % (the safe zone of a maskable icon) with rounded corners.
function die(x, y) {
  const inside = (u, v) => {
    const r = 0.08;
    const dx = Math.max(0.15 + r - u, 0, u - (0.85 - r));
    const dy = Math.max(0.15 + r - v, 0, v - (0.85 - r));
    return dx * dx + dy * dy <= r * r;
  };
  if (!inside(x, y)) return BLUE;
  for (const [px, py] of [[0.32, 0.32], [0.68, 0.32], [0.5, 0.5], [0.32, 0.68], [0.68, 0.68]]) {
    if ((x - px) ** 2 + (y - py) ** 2 <= 0.07 ** 2) return PIP;
  }
  return GREY;
}

const folder = process.argv[2] ?? 'web/icons';
fs.mkdirSync(folder, {recursive: true});
for (const size of [48, 96, 192, 512]) {
  fs.writeFileSync(path.join(folder, `die-${size}.png`), png(size, die));
}
