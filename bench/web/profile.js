// Where the browser build's time goes: plays a game of Normal by touch (from the main menu to the
// result screen) in headless chromium held like a phone, with the processor slowed, under the
// DevTools profiler, and prints the functions with the most time of their own. Use a build that
// keeps the functions' names:
//
//   QUORREL_WEB_PROFILING=1 QUORREL_WEB_BUILD=build-web-prof bash web/build
//   node bench/web/profile.js --site build-web-prof/site [--cpu-throttle 4] [--top 30] [--play-only] [--player]
//                           [--save FILE.cpuprofile] [--start]
//
// --play-only samples the play screen alone: from about the countdown's end to the result screen.
// --start profiles a first visit instead (no cache, no service worker), from the navigation
// until two seconds after the main menu is usable: where the start's long tasks go.
'use strict';
const lib = require('../../web/test/lib');
const flow = require('../../web/test/flow');

const site = lib.siteOption();
const throttle = Number(lib.option('--cpu-throttle', '4'));
const top = Number(lib.option('--top', '30'));
const playOnly = process.argv.includes('--play-only');
// --player: the game played as a player plays it (bench/web/player.js), not the browser test's way.
const asPlayer = process.argv.includes('--player');
// --save FILE: the whole profile as DevTools writes it (.cpuprofile), to open there.
const saveTo = lib.option('--save', '');
const { playLikeAPlayer } = require('./player');
const start = process.argv.includes('--start');

function selfTimes(profile) {
  // Each sample's node gets the time to the next sample.
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const own = new Map();
  for (let i = 0; i < profile.samples.length; ++i) {
    const node = byId.get(profile.samples[i]);
    const dt = (profile.timeDeltas[i + 1] || 0) / 1000;
    const f = node.callFrame;
    const name = (f.functionName || '(anonymous)') + (f.url ? ' ' + f.url.split('/').pop() : '');
    own.set(name, (own.get(name) || 0) + dt);
  }
  return [...own.entries()].sort((a, b) => b[1] - a[1]);
}

// The time each function was on the stack (itself and what it called), for --start.
function inclusiveTimes(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const total = new Map();
  for (let i = 0; i < profile.samples.length; ++i) {
    const dt = (profile.timeDeltas[i + 1] || 0) / 1000;
    const seen = new Set();
    for (let id = profile.samples[i]; id !== undefined; id = parent.get(id)) {
      const name = byId.get(id).callFrame.functionName || '(anonymous)';
      if (seen.has(name)) continue;
      seen.add(name);
      total.set(name, (total.get(name) || 0) + dt);
    }
  }
  return [...total.entries()].sort((a, b) => b[1] - a[1]);
}

(async () => {
  const server = await lib.startServer(site);
  const browser = await lib.launch();
  try {
    const page = await lib.phonePage(browser);
    if (!start) await flow.openPage(page, server.url);
    const cdp = await page.target().createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    lib.patience.factor = throttle;
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    let profile;
    if (start) {
      await page.setCacheEnabled(false);
      await cdp.send('Profiler.start');
      await page.goto(server.url, { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => window.Module && window.Module.calledRun && window.Module._quorrel_at_main_menu &&
        window.Module._quorrel_at_main_menu(), { timeout: 60000, polling: 'raf' });
      await lib.sleep(2000);
      console.log('start steps (ms):', (await page.evaluate(() => window.quorrel.startSteps())).map((t) => t.toFixed(1)).join(', '));
      ({ profile } = await cdp.send('Profiler.stop'));
    } else {
      if (!playOnly) await cdp.send('Profiler.start');
      const pick = await flow.toLobby(page, null, null);
      await pick(null);
      await lib.touch(page, 'CLOSE', (d) => lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100)[0]);
      let ended = null;
      if (playOnly) {
        // Started once the countdown is over, stopped when the result screen comes: read from the
        // frames' record of scenes, which costs the page nothing (no dump).
        const sceneNow = () => page.evaluate(() => {
          const n = Module._quorrel_frame_count();
          return n ? new Int32Array(Module.HEAP32.buffer, Module._quorrel_frame_scenes(), n)[n - 1] : -1;
        });
        const until = async (test) => { while (!test(await sceneNow())) await lib.sleep(200); };
        ended = until((x) => x === 3).then(() => lib.sleep(5000))
          .then(() => cdp.send('Profiler.start')).then(() => until((x) => x !== 3)).then(() => cdp.send('Profiler.stop'));
      }
      if (asPlayer) await playLikeAPlayer(page);
      else await flow.playNormal(page, null);
      await lib.waitFor(page, 'the result screen', (d) => d.scene.name === 'Result', 20000);
      await lib.sleep(1500);
      ({ profile } = playOnly ? await ended : await cdp.send('Profiler.stop'));
    }
    if (saveTo) require('fs').writeFileSync(saveTo, JSON.stringify(profile));
    const rows = selfTimes(profile);
    const total = rows.reduce((a, r) => a + r[1], 0);
    console.log(`| function (${throttle}x slower, the whole run: ${(total / 1000).toFixed(1)} s sampled) | own time | share |`);
    console.log('|---|---|---|');
    for (const [name, ms] of rows.slice(0, top)) console.log(`| ${name} | ${ms.toFixed(0)} ms | ${(100 * ms / total).toFixed(1)} % |`);
    if (start) {
      console.log('\n| function, with what it called | time |\n|---|---|');
      for (const [name, ms] of inclusiveTimes(profile).slice(0, top)) console.log(`| ${name} | ${ms.toFixed(0)} ms |`);
    }
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => {
  console.error('bench/web/profile:', e && e.stack ? e.stack : e);
  process.exit(1);
});
