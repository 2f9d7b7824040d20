// A first visit as a phone on a slow network makes it: a fresh browser context (no cache, no
// service worker), DevTools' "Fast 3G" and a processor 4x slower. Measures navigation to the
// main menu usable (drawn, at rest, its buttons taking taps), the long tasks of the start
// (PerformanceObserver), and what went over the wire until the offline copy was made (the
// server's log: each file should be downloaded once).
'use strict';
const fs = require('fs');
const { PredefinedNetworkConditions } = require('puppeteer-core');
const lib = require('../../web/test/lib');

async function firstVisit(browser, url, log, cpu = 4) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate(lib.PHONE);
  await page.evaluateOnNewDocument(() => {
    window.longTasks = [];
    try {
      new PerformanceObserver((list) => { for (const e of list.getEntries()) window.longTasks.push([e.startTime, e.duration]); })
        .observe({ type: 'longtask', buffered: true });
    } catch (e) { /* no long-task timing */ }
  });
  await page.emulateNetworkConditions(PredefinedNetworkConditions['Fast 3G']);
  await page.emulateCPUThrottling(cpu);
  const start = fs.existsSync(log) ? fs.readFileSync(log, 'utf8').length : 0;
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  // The menu is usable once the game says so; polled from the page itself, every frame.
  const usable = await page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      if (window.Module && window.Module.calledRun && window.Module._quorrel_at_main_menu && window.Module._quorrel_at_main_menu()) resolve(performance.now());
      else requestAnimationFrame(look);
    };
    look();
  }));
  const firstFrame = await page.evaluate(() => window.quorrel.firstFrameMs());
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((r) => setTimeout(r, 3000))));
  const tasks = await page.evaluate(() => window.longTasks);
  const afterFirst = tasks.filter(([t]) => t >= firstFrame);
  const lines = fs.readFileSync(log, 'utf8').slice(start).split('\n').filter(Boolean).map((l) => l.split(' '));
  const whole = {};
  let bytes = 0;
  for (const [status, p, , size] of lines) {
    if (status !== '200') continue;
    whole[p] = (whole[p] || 0) + 1;
    bytes += Number(size);
  }
  await context.close();
  const longest = (list) => list.reduce((m, [, d]) => Math.max(m, d), 0);
  const blocking = (list) => list.reduce((s, [, d]) => s + Math.max(0, d - 50), 0);
  return {
    usable, firstFrame, bytes, twice: Object.entries(whole).filter(([p, n]) => n > 1 && /\.[0-9a-f]{10}\./.test(p)).map(([p]) => p),
    longestTask: longest(tasks), longestAfterFirstFrame: longest(afterFirst), blockingAfterFirstFrame: blocking(afterFirst),
  };
}

module.exports = { firstVisit };
