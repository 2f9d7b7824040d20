// Lighthouse 12.2.3 (bench/web/package.json; 13 needs a newer Node), mobile preset (its default:
// a mid-range phone's screen, simulated slow 4G and a 4x slower processor), against Debian's
// chromium that the benchmark drives. Each run clears the origin's storage and cache first, so
// every run is a first visit. Returns the median of the runs' figures.
'use strict';

async function lighthouse(browser, url, runs = 3) {
  let run;
  try {
    run = (await import('lighthouse')).default;
  } catch (e) {
    return { error: 'Lighthouse is not installed (cd bench/web && npm ci)' };
  }
  const port = Number(new URL(browser.wsEndpoint()).port);
  const results = [];
  for (let i = 0; i < runs; ++i) {
    const r = await run(url, { port, output: 'json', logLevel: 'error', onlyCategories: ['performance'] });
    const a = r.lhr.audits;
    results.push({
      performance: Math.round(r.lhr.categories.performance.score * 100),
      cls: a['cumulative-layout-shift'].numericValue,
      tbt: a['total-blocking-time'].numericValue,
      lcp: a['largest-contentful-paint'].numericValue,
      fcp: a['first-contentful-paint'].numericValue,
      // What the run itself saw, before the simulation of a slow phone: the LCP's own paint.
      observedLcp: a.metrics && a.metrics.details ? a.metrics.details.items[0].observedLargestContentfulPaint : null,
      tti: a.interactive ? a.interactive.numericValue : null,
      shifts: (a['layout-shifts'] && a['layout-shifts'].details && a['layout-shifts'].details.items || []).map((s) => s.node && s.node.snippet),
      longTasks: (a['long-tasks'] && a['long-tasks'].details && a['long-tasks'].details.items || []).map((t) => Math.round(t.duration)),
    });
  }
  const median = (key) => {
    const v = results.map((x) => x[key]).sort((p, q) => p - q);
    return v[(v.length - 1) >> 1];
  };
  return { runs: results, performance: median('performance'), cls: median('cls'), tbt: median('tbt'), lcp: median('lcp'), fcp: median('fcp') };
}

module.exports = { lighthouse };
