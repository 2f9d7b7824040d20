// A game of Normal played by touch as a player plays it, for the frames' benchmarks: the board is
// read from the game's dump once it stands still and once more when tiles 1 to 25 are taken (to
// find 26 to 50), and the tiles are tapped at a player's pace in between, with two thumbs now and
// then (10 and 11, 20 and 21 together, 30 to 32 with three fingers). The browser test's way
// (web/test/flow.js) reads the whole dump before and after every tap, several milliseconds of the
// page's own thread each at a slowed processor, and so measures itself as much as the game.
// Any tile a tap did not take is tapped again the test's way, so the game always ends.
'use strict';
const lib = require('../../web/test/lib');
const flow = require('../../web/test/flow');

// The scene of the last frame, read without the dump (a few bytes of the frames' record).
const scene = (page) => page.evaluate(() => {
  const n = Module._quorrel_frame_count();
  return n ? new Int32Array(Module.HEAP32.buffer, Module._quorrel_frame_scenes(), n)[n - 1] : -1;
});
// Only the play status, out of one dump (a small answer, not the whole dump sent back).
const status = (page) => page.evaluate(() => {
  const d = window.quorrel.dump();
  const game = d.stores.GameManager;
  return { staus: d.stores.Modes.Staus, next: game ? game.NextTileNum : 0, running: !!(game && game.timer && game.timer.running) };
});

const onBoard = (d, n) => lib.visible(d, (o) => o.path.includes('/Board/') && flow.isNumber(o, n))[0];

// Where on the page each screen point is, found once (the canvas does not move in a game).
async function mapping(page) {
  const m = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, w: c.width, h: c.height };
  });
  return (o) => {
    const [x, y, w, h] = o.rect;
    return { x: m.left + ((x + w / 2) / m.w) * m.width, y: m.top + ((m.h - (y + h / 2)) / m.h) * m.height };
  };
}

async function tapAll(page, where, d, from, to, paceMs, together) {
  for (let n = from; n <= to; ++n) {
    const count = together[n] || 1;
    const tiles = [];
    for (let k = n; k < n + count; ++k) tiles.push(onBoard(d, k));
    if (tiles.some((t) => !t)) throw new Error('tile ' + n + ' is not on the board');
    if (count === 1) {
      const p = where(tiles[0]);
      await page.touchscreen.tap(p.x, p.y);
    } else {
      await lib.touchTogether(page, tiles);
    }
    n += count - 1;
    await lib.sleep(paceMs * count);
  }
}

// From the lobby (PLAY on screen) to the board's end. `reads` counts the dumps it made.
async function playLikeAPlayer(page, { fingersTogether = true, paceMs = 250 } = {}) {
  const together = fingersTogether ? { 10: 2, 20: 2, 30: 3 } : {};
  await lib.touch(page, 'PLAY in the lobby', (d) => lib.visible(d, (o) => o.name === 'PlayButtonObject' && o.rect[3] > 100)[0], 15000);
  for (const until = Date.now() + 20000 * lib.patience.factor; (await scene(page)) !== 3;) {
    if (Date.now() > until) throw new Error('the play screen did not open');
    await lib.sleep(200);
  }
  // The countdown's end: the stopwatch runs (the tiles take no tap before).
  for (const until = Date.now() + 20000 * lib.patience.factor; !(await status(page)).running;) {
    if (Date.now() > until) throw new Error('the countdown did not end');
    await lib.sleep(400);
  }
  // The board at rest: the same rectangles in two dumps a moment apart.
  let d = await lib.dump(page), last = null;
  for (const until = Date.now() + 10000 * lib.patience.factor; ;) {
    const one = onBoard(d, 1);
    if (one && last && one.rect.every((v, i) => Math.abs(v - last.rect[i]) < 0.5)) break;
    if (Date.now() > until) throw new Error('the board did not come to rest');
    last = one || null;
    await lib.sleep(300);
    d = await lib.dump(page);
  }
  const where = await mapping(page);
  await tapAll(page, where, d, 1, 25, paceMs, together);
  await lib.sleep(300);
  d = await lib.dump(page);
  if (!d.stores.GameManager) throw new Error('the game ended before tile 26 (' + d.stores.Modes.Staus + ')');
  if (d.stores.GameManager.NextTileNum !== 26) throw new Error('after 25 taps the next tile is ' + d.stores.GameManager.NextTileNum);
  await tapAll(page, where, d, 26, 50, paceMs, together);
  // A tap that was not taken (none should be) is made again the test's way.
  for (let s = await status(page); s.staus === 'Playing' && s.next <= 50; s = await status(page)) {
    const n = s.next;
    await lib.touch(page, 'tile ' + n, (x) => onBoard(x, n));
    await lib.sleep(paceMs);
  }
}

module.exports = { playLikeAPlayer };
