// The main thread's tasks of a first visit, as Lighthouse's simulation sees them: a fresh browser
// context (no cache, no service worker), no throttling, the page traced from the navigation until
// a few seconds after the main menu is at rest. Prints every task of the page's main thread over
// --min milliseconds (default 5) with its start from the navigation, its length, what ran in it
// (the events inside it with the most time) and, after the first contentful paint, its share of
// a blocking time where every task counts four times as long (the mobile preset's slower
// processor: a task blocks by what it takes over 50 ms at 4x, so by anything over 12.5 ms here).
//
//   node bench/web/tasks.js --site build-web/site [--min 5] [--runs 1] [--wait 4000] [--save TRACE.json]
//
// --save keeps the (last run's) trace, for the DevTools' performance panel or a closer look.
'use strict';
const lib = require('../../web/test/lib');

const site = lib.siteOption();
const min = Number(lib.option('--min', '5'));
const runs = Number(lib.option('--runs', '1'));
const wait = Number(lib.option('--wait', '4000'));
const slower = Number(lib.option('--slower', '4'));
const save = lib.option('--save', '');
const extra = lib.option('--categories', '').split(',').filter(Boolean); // more trace categories

function analyse(events) {
  // The page's renderer: the one that painted (a second run's trace may hold a blank page's too).
  const renderers = events.filter((e) => e.name === 'thread_name' && e.args && e.args.name === 'CrRendererMain' &&
    events.some((n) => n.pid === e.pid && n.name === 'navigationStart'));
  const main = renderers.find((r) => events.some((n) => n.pid === r.pid && n.name === 'firstContentfulPaint')) || renderers[0];
  if (!main) throw new Error('no renderer main thread in the trace');
  const on = events.filter((e) => e.pid === main.pid && e.tid === main.tid);
  const nav = on.filter((e) => e.name === 'navigationStart').map((e) => e.ts).sort((a, b) => b - a)[0];
  const fcpEvent = on.find((e) => e.name === 'firstContentfulPaint');
  const fcp = fcpEvent ? (fcpEvent.ts - nav) / 1000 : 0;
  const tasks = on.filter((e) => e.ph === 'X' && (e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask') && e.ts >= nav)
    .sort((a, b) => a.ts - b.ts);
  // Nested task events of the same kind are one task.
  const top = [];
  for (const t of tasks) if (!top.length || t.ts >= top[top.length - 1].ts + top[top.length - 1].dur) top.push(t);
  const inner = on.filter((e) => e.ph === 'X' && e.name !== 'RunTask' && e.name !== 'ThreadControllerImpl::RunTask');
  const rows = [];
  let blocking = 0;
  let after = 0;
  for (const t of top) {
    const ms = t.dur / 1000;
    const at = (t.ts - nav) / 1000;
    const block = at >= fcp ? Math.max(0, ms * slower - 50) : 0;
    blocking += block;
    if (at >= fcp) after += ms;
    if (ms < min) continue;
    const parts = new Map();
    for (const e of inner) {
      if (e.ts < t.ts || e.ts + e.dur > t.ts + t.dur || e.dur < 500) continue;
      let name = e.name;
      if (e.args && e.args.data && e.args.data.url) name += ' ' + e.args.data.url.split('/').pop().replace(/\.[0-9a-f]{10}\./, '.');
      parts.set(name, Math.max(parts.get(name) || 0, e.dur / 1000));
    }
    let what = [...parts.entries()].sort((a, b) => b[1] - a[1]).slice(0, 4).map(([n, d]) => `${n} ${d.toFixed(1)}`).join(', ');
    if (!what) {
      // Nothing timed inside it: the names of what it held, with the task's own name.
      const names = new Set(on.filter((e) => e.ts >= t.ts && e.ts <= t.ts + t.dur && e.name !== t.name).map((e) => e.name));
      what = [t.args && t.args.src_func ? t.args.src_func : '', ...names].filter(Boolean).slice(0, 6).join(', ') || '(no events)';
    }
    rows.push({ at, ms, block, what });
  }
  return { fcp, rows, blocking, after };
}

(async () => {
  const server = await lib.startServer(site);
  const browser = await lib.launch();
  try {
    for (let run = 0; run < runs; ++run) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.emulate(lib.PHONE);
      await page.setCacheEnabled(false);
      await page.tracing.start({ categories: ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing',
        'loading', 'v8', 'disabled-by-default-v8.compile', 'v8.wasm', ...extra] });
      await page.goto(server.url, { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => window.Module && window.Module.calledRun && window.Module._quorrel_at_main_menu &&
        window.Module._quorrel_at_main_menu(), { timeout: 60000, polling: 100 });
      await lib.sleep(wait);
      const steps = await page.evaluate(() => window.quorrel.startSteps());
      const frames = await page.evaluate(() => window.quorrel.frames().times.slice(0, 40));
      const raw = Buffer.from(await page.tracing.stop());
      if (save) require('fs').writeFileSync(save, raw);
      const trace = JSON.parse(raw.toString('utf8'));
      await context.close();
      const { fcp, rows, blocking, after } = analyse(trace.traceEvents);
      console.log(`run ${run + 1}: first contentful paint ${fcp.toFixed(0)} ms; tasks after it ${after.toFixed(0)} ms in all;` +
        ` blocking time at ${slower}x ${blocking.toFixed(0)} ms`);
      console.log('start steps (ms):', steps.map((t) => t.toFixed(1)).join(', '));
      console.log('first frames (ms):', frames.map((t) => t.toFixed(1)).join(', '));
      console.log('| at (ms) | task (ms) | blocks at 4x | what ran in it |\n|---|---|---|---|');
      for (const r of rows) console.log(`| ${r.at.toFixed(0)} | ${r.ms.toFixed(1)} | ${r.block.toFixed(0)} | ${r.what} |`);
    }
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => {
  console.error('bench/web/tasks:', e && e.stack ? e.stack : e);
  process.exit(1);
});
