// One Lighthouse run (mobile preset) of a built site, its whole report written to a file: for
// looking into what the table's median hides (the LCP element, the long tasks, the requests).
//
//   node bench/web/lh-one.js --site DIR --out report.json
'use strict';
const fs = require('fs');
const lib = require('../../web/test/lib');

(async () => {
  const site = lib.siteOption();
  const out = lib.option('--out', 'lighthouse.json');
  const server = await lib.startServer(site);
  const browser = await lib.launch();
  try {
    const run = (await import('lighthouse')).default;
    const port = Number(new URL(browser.wsEndpoint()).port);
    const r = await run(server.url, { port, output: 'json', logLevel: 'error', onlyCategories: ['performance'] });
    fs.writeFileSync(out, r.report);
    const a = r.lhr.audits;
    console.log('performance', Math.round(r.lhr.categories.performance.score * 100), 'LCP', Math.round(a['largest-contentful-paint'].numericValue),
      'TBT', Math.round(a['total-blocking-time'].numericValue), 'FCP', Math.round(a['first-contentful-paint'].numericValue));
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => { console.error(e); process.exit(1); });
