// Lighthouse on two builds' sites in turns, each run in a browser of its own (nothing kept from
// another load), with the load of the machine: node bench/web/lh-pair.js SITE_A SITE_B [ROUNDS]
'use strict';
const lib = require('../../web/test/lib');
const { lighthouse } = require('./lighthouse');
const os = require('os');
(async () => {
  const [a, b] = process.argv.slice(2, 4);
  const rounds = Number(process.argv[4] || 3);
  if (!a || !b) throw new Error('usage: node bench/web/lh-pair.js SITE_A SITE_B [ROUNDS]');
  const out = { [a]: [], [b]: [] };
  for (let i = 0; i < rounds; ++i) for (const site of [a, b]) {
    const server = await lib.startServer(site);
    const browser = await lib.launch();
    const r = await lighthouse(browser, server.url, 1);
    const x = r.runs[0];
    out[site].push(x);
    console.log(site, 'load', os.loadavg()[0].toFixed(1), 'perf', x.performance, 'CLS', x.cls.toFixed(3), 'TBT', Math.round(x.tbt), 'LCP', (x.lcp / 1000).toFixed(2), 'TTI', Math.round(x.tti), 'long tasks', x.longTasks.join(' '));
    await browser.close(); server.stop();
  }
  const med = (v) => { const s = [...v].sort((p, q) => p - q); return s[(s.length - 1) >> 1]; };
  for (const site of [a, b]) console.log('median', site, 'perf', med(out[site].map((x) => x.performance)), 'TBT', Math.round(med(out[site].map((x) => x.tbt))), 'LCP', (med(out[site].map((x) => x.lcp)) / 1000).toFixed(2), 'CLS', med(out[site].map((x) => x.cls)).toFixed(3));
})().catch((e) => { console.error(e); process.exit(1); });
