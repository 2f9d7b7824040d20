// The first visit on fast 3G with a 4x slower processor (bench/web/first-visit.js) for two builds'
// sites in turns, each visit in a browser of its own, with the load of the machine:
//   node bench/web/visit-pair.js SITE_A SITE_B [ROUNDS]
'use strict';
const lib = require('../../web/test/lib');
const { firstVisit } = require('./first-visit');
const fs = require('fs');
const os = require('os');
const path = require('path');
(async () => {
  const [a, b] = process.argv.slice(2, 4);
  const rounds = Number(process.argv[4] || 3);
  if (!a || !b) throw new Error('usage: node bench/web/visit-pair.js SITE_A SITE_B [ROUNDS]');
  const out = { [a]: [], [b]: [] };
  // The server's log of requests, which the visit reads (what went over the wire).
  const log = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorrel-bench-')), 'requests.log');
  process.env.QUORREL_SERVE_LOG = log;
  for (let i = 0; i < rounds; ++i) for (const site of [a, b]) {
    const server = await lib.startServer(site);
    const browser = await lib.launch();
    const v = await firstVisit(browser, server.url, log);
    out[site].push(v.usable);
    console.log(site, 'load', os.loadavg()[0].toFixed(1), 'menu usable after', (v.usable / 1000).toFixed(2), 's; downloaded twice:', v.twice.length ? v.twice.join(' ') : 'none');
    await browser.close();
    server.stop();
  }
  const med = (v) => { const s = [...v].sort((p, q) => p - q); return s[(s.length - 1) >> 1]; };
  for (const site of [a, b]) console.log('median', site, (med(out[site]) / 1000).toFixed(2), 's');
})().catch((e) => { console.error(e); process.exit(1); });
