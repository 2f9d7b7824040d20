// The browser build's benchmarks, printed as a Markdown table: the whole download as sent
// (Brotli), page load to the first drawn frame in headless chromium (cold: no cache, no service
// worker), a first visit on fast 3G with a 4x slower processor (bench/web/first-visit.js),
// Lighthouse's mobile preset (bench/web/lighthouse.js, median of three), and the working time
// of each frame (performance.now around the frame step) over a whole game of Normal played by
// touch, and over the frames of a share (the picture encoded in steps).
//
// With the processor slowed as a phone's (CDP Emulation.setCPUThrottlingRate: 4 a mid-range
// phone, 6 a low-end one) it also prints the gaps between animation frames over the whole run,
// the play screen's apart from the menus' and the screens' transitions: median, worst, the share
// over 20 ms (a refresh missed) and the count over 33 ms (two missed).
//
//   node bench/web/run.js [--site DIR] [--loads N] [--cpu-throttle N[,N...]] [--one-finger]
//                         [--lighthouse N] [--frames-only] [--save-frames FILE] [--player]
//   (build first: bash web/build; Lighthouse: cd bench/web && npm ci). --frames-only plays the
//   games alone (no download, first-frame, first-visit or Lighthouse rows): the frames' tables.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const lib = require('../../web/test/lib');
const flow = require('../../web/test/flow');

const opt = lib.option;
const site = lib.siteOption();
const loads = Number(opt('--loads', '7'));
// --one-finger: every tile tapped alone (a build from before every finger counted plays so too).
const oneFinger = process.argv.includes('--one-finger');
// --player: the game played as a player plays it (bench/web/player.js: the board read twice, the
// tiles tapped at a player's pace), not the browser test's way, which reads the whole dump
// before and after every tap.
const asPlayer = process.argv.includes('--player');
const { playLikeAPlayer } = require('./player');
const throttles = opt('--cpu-throttle', '1').split(',').map(Number);
if (throttles.some((r) => !(r >= 1 && r <= 20))) throw new Error('--cpu-throttle takes rates from 1 to 20, such as 4 or 4,6');
const framesOnly = process.argv.includes('--frames-only');
// --save-frames FILE: each rate's frames (start, working time, scene) and the benchmark's reads
// as JSON beside FILE (FILE-4x.json ...), to look into.
const saveFrames = opt('--save-frames', '');
const lighthouseRuns = framesOnly ? 0 : Number(opt('--lighthouse', '3'));
const os = require('os');
const { firstVisit } = framesOnly ? {} : require('./first-visit');
const { lighthouse } = framesOnly ? {} : require('./lighthouse');

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const kb = (n) => (n / 1024).toFixed(1) + ' KB';
const ms = (n) => n.toFixed(1) + ' ms';

function downloadSizes() {
  const groups = { wasm: 0, js: 0, data: 0, page: 0 };
  let raw = 0, gzip = 0;
  for (const name of fs.readdirSync(site)) {
    if (/\.(br|gz)$/.test(name)) continue;
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    // What the host sends: the precompressed Brotli copy, pictures as they are.
    const br = path.join(site, name + '.br');
    const sent = fs.existsSync(br) ? fs.statSync(br).size : bytes.length;
    gzip += fs.existsSync(br) ? fs.statSync(path.join(site, name + '.gz')).size : bytes.length;
    if (/^quorrel\.[0-9a-f]{10}\.wasm$/.test(name)) groups.wasm += sent;
    else if (/^quorrel\.[0-9a-f]{10}\.js$/.test(name)) groups.js += sent;
    else if (/^quorrel\.[0-9a-f]{10}\.data$/.test(name)) groups.data += sent;
    else groups.page += sent;
  }
  return { groups, raw, gzip, total: groups.wasm + groups.js + groups.data + groups.page };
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

// Gaps between the frames that began in [from, to) of the record, the play screen's (scene 3)
// apart from the rest; and the same without the gaps in which the benchmark itself read the
// game's state (a dump of every object, several milliseconds of the page's thread at 4x, which
// a player's game never pays).
function gaps(all, from, to, reads) {
  const play = [], other = [], playAlone = [], otherAlone = [];
  let r = 0;
  for (let i = Math.max(from, 1); i < to; ++i) {
    const a = all.starts[i - 1], b = all.starts[i], gap = b - a;
    const inPlay = all.scenes[i] === 3;
    (inPlay ? play : other).push(gap);
    while (r < reads.length && reads[r][1] < a) ++r;
    const read = r < reads.length && reads[r][0] < b;
    if (!read) (inPlay ? playAlone : otherAlone).push(gap);
  }
  return { play, other, playAlone, otherAlone };
}

async function playedGame(browser, url, throttle) {
  // A context of its own: each game is a first visit (the instructions open by themselves).
  const context = await browser.createBrowserContext();
  const page = await lib.phonePage(context);
  await flow.openPage(page, url);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  lib.patience.factor = throttle;
  // Every read of the game's state is timed on the page, so its frames can be told apart.
  await page.evaluate(() => {
    const dump = window.quorrel.dump;
    window.quorrelReads = [];
    window.quorrel.dump = function () {
      const t0 = performance.now();
      try {
        return dump.call(this);
      } finally {
        window.quorrelReads.push([t0, performance.now()]);
      }
    };
  });
  const firstMeasured = (await page.evaluate(() => window.quorrel.frames())).times.length;
  const pick = await flow.toLobby(page, null, null);
  await pick(null);
  await lib.touch(page, 'CLOSE', (d) => lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100)[0]);
  await lib.waitFor(page, 'the instructions to close', (d) => !lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100).length);
  await lib.sleep(500);
  const before = (await page.evaluate(() => window.quorrel.frames())).times.length;
  if (asPlayer) await playLikeAPlayer(page, { fingersTogether: !oneFinger });
  else await flow.playNormal(page, null, !oneFinger);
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
  const reads = await page.evaluate(() => window.quorrelReads);
  const share = afterShare.times.slice(startShare);
  const errors = page.errors.slice();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  lib.patience.factor = 1;
  await page.close();
  await context.close();
  if (saveFrames) fs.writeFileSync(saveFrames.replace(/(\.json)?$/, '-' + throttle + 'x.json'), JSON.stringify({ throttle, firstMeasured, frames: afterShare, reads }));
  return { play, share, errors, gaps: gaps(afterShare, firstMeasured + 1, afterShare.times.length, reads) };
}

function gapRow(name, v) {
  if (!v.length) return `| ${name} | | | | |`;
  const over20 = v.filter((t) => t > 20).length, over33 = v.filter((t) => t > 33).length;
  return `| ${name} | ${ms(median(v))} | ${ms(Math.max(...v))} | ${(100 * over20 / v.length).toFixed(1)} % | ${over33} of ${v.length} |`;
}

(async () => {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error('no site in ' + site + ' (bash web/build)');
  const sizes = downloadSizes();
  console.log('load average at the start: ' + fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ') + '\n');
  const log = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorrel-bench-')), 'requests.log');
  process.env.QUORREL_SERVE_LOG = log;
  const server = await lib.startServer(site);
  const browser = await lib.launch();
  const load = () => os.loadavg()[0].toFixed(1);
  const loadAtStart = load();
  try {
    const first = framesOnly ? [] : await firstFrames(browser, server.url);
    const visits = [];
    for (let i = 0; i < (framesOnly ? 0 : 3); ++i) visits.push(await firstVisit(browser, server.url, log));
    const visit = visits.sort((a, b) => a.usable - b.usable)[1];
    const lh = lighthouseRuns > 0 ? await lighthouse(browser, server.url, lighthouseRuns) : null;
    const games = [];
    for (const rate of throttles) games.push(await playedGame(browser, server.url, rate));
    const game = games[0];
    const over = game.play.filter((t) => t > 16.7).length;
    const frameRows = [
      [`Play frame working time over a game of Normal by touch: median / worst of ${game.play.length}`, `${ms(median(game.play))} / ${ms(Math.max(...game.play))}`, 'worst at most 16.7 ms'],
      ['Play frames over 16.7 ms', String(over), '0'],
      [`Share pressed: worst frame until the picture is handed over (${game.share.length} frames)`, ms(Math.max(...game.share)), '16.7 ms'],
    ];
    const rows = framesOnly ? frameRows : [
      ['Whole download, Brotli: wasm / JavaScript / data / page', `${kb(sizes.groups.wasm)} / ${kb(sizes.groups.js)} / ${kb(sizes.groups.data)} / ${kb(sizes.groups.page)}`, ''],
      ['Whole download, Brotli (gzip; uncompressed)', `${(sizes.total / 1048576).toFixed(2)} MB (${(sizes.gzip / 1048576).toFixed(2)} MB; ${(sizes.raw / 1048576).toFixed(2)} MB)`, 'at most 3 MB'],
      [`Navigation to first drawn frame, cold, headless chromium: median / worst of ${first.length}`, `${ms(median(first))} / ${ms(Math.max(...first))}`, 'at most 1.5 s'],
      ['First visit, fast 3G, 4x slower processor: navigation to the main menu usable (median of 3; the three)', `${(visit.usable / 1000).toFixed(2)} s (${visits.map((v) => (v.usable / 1000).toFixed(2)).join(', ')})`, 'at most 6 s'],
      ['First visit: sent over the wire until the offline copy is made; files downloaded twice', `${kb(visit.bytes)}; ${visit.twice.length ? visit.twice.join(' ') : 'none'}`, 'one download'],
      ['First visit: longest task / blocking time after the first drawn frame (4x slower processor)', `${ms(visit.longestAfterFirstFrame)} / ${ms(visit.blockingAfterFirstFrame)}`, ''],
      ...(lh && !lh.error ? [
        [`Lighthouse 12.2.3 mobile, median of ${lh.runs.length}: performance / CLS / TBT / LCP`, `${lh.performance} / ${lh.cls.toFixed(3)} / ${lh.tbt.toFixed(0)} ms / ${(lh.lcp / 1000).toFixed(2)} s`, '>= 90 / <= 0.1 / <= 200 ms / <= 2.5 s'],
        ['Lighthouse runs: performance, CLS, TBT, LCP (the run\'s own paint of it)', lh.runs.map((r) => `${r.performance}, ${r.cls.toFixed(3)}, ${r.tbt.toFixed(0)}, ${(r.lcp / 1000).toFixed(2)} (${r.observedLcp === null ? '?' : (r.observedLcp / 1000).toFixed(2)})`).join('; '), ''],
      ] : [['Lighthouse', lh ? lh.error : 'not run (--lighthouse 0)', '']]),
      ...frameRows,
    ];
    console.log('| Measure (browser) | Result | Target |');
    console.log('|---|---|---|');
    for (const r of rows) console.log(`| ${r[0]} | ${r[1]} | ${r[2]} |`);
    if (throttles.length > 1 || throttles[0] !== 1) console.log(`\n(the rows above at a processor slowed ${throttles[0]} times)`);
    console.log('\nGaps between animation frames, a whole game of Normal by touch from the main menu to a share:\n');
    console.log('| | median | worst | frames > 20 ms (a missed refresh) | > 33 ms |');
    console.log('|---|---|---|---|---|');
    throttles.forEach((rate, i) => {
      console.log(gapRow(`play, ${rate}x`, games[i].gaps.play));
      console.log(gapRow(`menus and transitions, ${rate}x`, games[i].gaps.other));
    });
    console.log('\nThe same without the frames in which the benchmark read the game\'s state (its dump):\n');
    console.log('| | median | worst | frames > 20 ms (a missed refresh) | > 33 ms |');
    console.log('|---|---|---|---|---|');
    throttles.forEach((rate, i) => {
      console.log(gapRow(`play, ${rate}x`, games[i].gaps.playAlone));
      console.log(gapRow(`menus and transitions, ${rate}x`, games[i].gaps.otherAlone));
    });
    console.log(`\nLoad average (1 min): ${loadAtStart} at the start, ${load()} at the end; ${os.cpus().length} cores.`);
    if (process.env.QUORREL_BENCH_DETAIL && lh && !lh.error) console.log('Lighthouse detail:', JSON.stringify(lh.runs));
    const worst = game.play.map((t, i) => [t, i]).sort((a, b) => b[0] - a[0]).slice(0, 30);
    if (process.env.QUORREL_BENCH_DETAIL) {
      console.log("worst play frames [ms, frame]:", JSON.stringify(worst.map(([t, i]) => [Number(t.toFixed(1)), i])));
      games.forEach((g, i) => {
        const w = (v) => JSON.stringify([...v].sort((a, b) => b - a).slice(0, 20).map((t) => Number(t.toFixed(1))));
        console.log(`${throttles[i]}x worst gaps alone, play ${w(g.gaps.playAlone)}, menus ${w(g.gaps.otherAlone)}`);
      });
    }
    for (const g of games) if (g.errors.length) console.log('\nconsole errors:', g.errors);
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => {
  console.error('bench/web:', e && e.stack ? e.stack : e);
  process.exit(1);
});
