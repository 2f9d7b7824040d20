// The browser build's benchmarks, printed as a Markdown table: the whole download gzipped, page
// load to the first drawn frame in headless chromium (cold: no cache, no service worker), and
// the working time of each frame (performance.now around the frame step) over a whole game of
// Normal played by touch, and over the frames of a share (the picture encoded in steps).
//
//   node bench/web/run.js [--site DIR] [--loads N]      (build first: bash web/build)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const lib = require('../../web/test/lib');
const flow = require('../../web/test/flow');

const opt = lib.option;
const site = lib.siteOption();
const loads = Number(opt('--loads', '7'));

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const kb = (n) => (n / 1024).toFixed(1) + ' KB';
const ms = (n) => n.toFixed(1) + ' ms';

function downloadSizes() {
  const groups = { wasm: 0, js: 0, data: 0, page: 0 };
  let raw = 0;
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    // What a static host sends: compressed, except pictures that are compressed already.
    const sent = name.endsWith('.png') ? bytes.length : zlib.gzipSync(bytes, { level: 9 }).length;
    if (name === 'quorrel.wasm') groups.wasm += sent;
    else if (name === 'quorrel.js') groups.js += sent;
    else if (name === 'quorrel.data') groups.data += sent;
    else groups.page += sent;
  }
  return { groups, raw, total: groups.wasm + groups.js + groups.data + groups.page };
}

async function firstFrames(browser, url) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate(lib.PHONE);
    await page.setCacheEnabled(false);
    await page.goto(url, { waitUntil: 'load' });
    await lib.waitRunning(page);
    times.push(await page.evaluate(() => window.quorrel.firstFrameMs()));
    await context.close();
  }
  return times;
}

async function playedGame(browser, url) {
  const page = await lib.phonePage(browser);
  await flow.openPage(page, url);
  const pick = await flow.toLobby(page, null, null);
  await pick(null);
  await lib.touch(page, 'CLOSE', (d) => lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100)[0]);
  await lib.waitFor(page, 'the instructions to close', (d) => !lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100).length);
  await lib.sleep(500);
  const before = (await page.evaluate(() => window.quorrel.frames())).times.length;
  await flow.playNormal(page, null);
  const result = await lib.waitFor(page, 'the result screen', (d) => d.scene.name === 'Result', 20000);
  await lib.sleep(1500);
  const all = await page.evaluate(() => window.quorrel.frames());
  // The play screen's frames: after the lobby's, before the result screen's (the frame that loads
  // the play screen counts: it is the first the player waits for).
  const lobby = all.scenes[before - 1];
  const play = [];
  for (let i = before; i < all.times.length; ++i) if (all.scenes[i] !== lobby && all.scenes[i] !== result.scene.index) play.push(all.times[i]);
  // A share from the result screen: every frame until the picture is handed to the browser.
  const startShare = all.times.length;
  await lib.touch(page, 'SHARE', (d) => lib.visible(d, (o) => /share/i.test(o.name) && o.rect[3] > 60)[0]);
  await page.waitForFunction(() => window.quorrel.page.lastShare, { timeout: 20000 });
  const afterShare = await page.evaluate(() => window.quorrel.frames());
  const share = afterShare.times.slice(startShare);
  const errors = page.errors.slice();
  await page.close();
  return { play, share, errors };
}

(async () => {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error('no site in ' + site + ' (bash web/build)');
  const sizes = downloadSizes();
  const server = await lib.startServer(site);
  const browser = await lib.launch();
  try {
    const first = await firstFrames(browser, server.url);
    const game = await playedGame(browser, server.url);
    const over = game.play.filter((t) => t > 16.7).length;
    const rows = [
      ['Whole download, gzipped: wasm / JavaScript / data / page', `${kb(sizes.groups.wasm)} / ${kb(sizes.groups.js)} / ${kb(sizes.groups.data)} / ${kb(sizes.groups.page)}`, ''],
      ['Whole download, gzipped (uncompressed)', `${(sizes.total / 1048576).toFixed(2)} MB (${(sizes.raw / 1048576).toFixed(2)} MB)`, 'at most 3 MB'],
      [`Navigation to first drawn frame, cold, headless chromium: median / worst of ${first.length}`, `${ms(median(first))} / ${ms(Math.max(...first))}`, 'at most 1.5 s'],
      [`Play frame working time over a game of Normal by touch: median / worst of ${game.play.length}`, `${ms(median(game.play))} / ${ms(Math.max(...game.play))}`, 'worst at most 16.7 ms'],
      ['Play frames over 16.7 ms', String(over), '0'],
      [`Share pressed: worst frame until the picture is handed over (${game.share.length} frames)`, ms(Math.max(...game.share)), '16.7 ms'],
    ];
    console.log('| Measure (browser) | Result | Target |');
    console.log('|---|---|---|');
    for (const r of rows) console.log(`| ${r[0]} | ${r[1]} | ${r[2]} |`);
    const worst = game.play.map((t, i) => [t, i]).sort((a, b) => b[0] - a[0]).slice(0, 30);
    if (process.env.QUORREL_BENCH_DETAIL) console.log("worst play frames [ms, frame]:", JSON.stringify(worst.map(([t, i]) => [Number(t.toFixed(1)), i])));
    if (game.errors.length) console.log('\nconsole errors:', game.errors);
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => {
  console.error('bench/web:', e && e.stack ? e.stack : e);
  process.exit(1);
});
