// Pixels of a screenshot against the game's own picture: a small PNG reader (8-bit RGB or RGBA,
// not interlaced: what the browser's screenshots are) and the comparison.
'use strict';
const zlib = require('zlib');

function decodePng(bytes) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.toString('ascii', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('not an 8-bit RGB(A) PNG');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? px[y * stride + i - channels] : 0, b = y ? px[(y - 1) * stride + i] : 0;
      const c = y && i >= channels ? px[(y - 1) * stride + i - channels] : 0;
      let v = row[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      px[y * stride + i] = v & 255;
    }
  }
  return { width, height, channels, px };
}

// The page's screenshot against the picture the game last put on the canvas (RGBA rows, read from
// the page): the pixels that differ and the rows they are in.
async function againstTheGame(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const shot = decodePng(await page.screenshot({ type: 'png' }));
  const game = Buffer.from(await page.evaluate(() => {
    const d = Module.quorrelPage.blitImage.data;
    let s = '';
    for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
    return btoa(s);
  }), 'base64');
  const width = await page.evaluate(() => Module.quorrelPage.canvas.width);
  const height = game.length / 4 / width;
  let differing = 0;
  const rows = new Set();
  for (let y = 0; y < Math.min(height, shot.height); ++y) {
    for (let x = 0; x < Math.min(width, shot.width); ++x) {
      const s = (y * shot.width + x) * shot.channels, g = (y * width + x) * 4;
      if (shot.px[s] !== game[g] || shot.px[s + 1] !== game[g + 1] || shot.px[s + 2] !== game[g + 2]) {
        ++differing;
        rows.add(y);
      }
    }
  }
  return { differing, rows: [...rows], shot: [shot.width, shot.height], game: [width, height] };
}

module.exports = { decodePng, againstTheGame };
