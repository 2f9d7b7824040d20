// Shared by the browser tests and the browser benchmark: a local server for the built site,
// Debian's chromium (headless, never a downloaded one) driven over the DevTools protocol, a
// phone's viewport with touch, and taps found from the game's own dump.
'use strict';
const { spawn } = require('child_process');
const path = require('path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');

// The phone the tests hold: 412 x 915 CSS pixels at a pixel ratio of 2.625, touch, Android.
const PHONE = {
  viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: false },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
};

function startServer(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web', 'serve.py'), site, '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
      env: { ...process.env, QUORREL_SERVE_QUIET: '1' },
    });
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/open (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve({ url: m[1], stop: () => server.kill('SIGTERM') });
    });
    server.on('exit', (code) => reject(new Error('the server ended (' + code + '): ' + out)));
    // The server never outlives the test, however the test ends.
    process.on('exit', () => server.kill('SIGTERM'));
    for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => { server.kill('SIGTERM'); process.exit(1); });
  });
}

async function launch() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--no-default-browser-check', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: args,
    timeout: patient(30000), // a fresh machine's first start builds its font caches
    protocolTimeout: 120000,
  });
}

// A page held like a phone, that keeps every console error and page error.
async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate(PHONE);
  page.errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push({ text: 'console: ' + m.text(), url: (m.location() && m.location().url) || '' });
  });
  page.on('pageerror', (e) => page.errors.push({ text: 'page: ' + e.message, url: '' }));
  return page;
}

async function waitRunning(page, timeout = 30000) {
  await page.waitForFunction(() => window.quorrel && window.quorrel.running(), { timeout: patient(timeout) });
}

const dump = (page) => page.evaluate(() => window.quorrel.dump());

// Objects visible on screen that match `test`, from a dump.
function visible(d, test) {
  return d.objects.filter((o) => o.activeInHierarchy && o.rect && o.rect[2] > 0 && o.rect[3] > 0 && test(o));
}
const plain = (t) => (t || '').replace(/<[^>]*>/g, '');

// The CSS point of the page where a screen point (pixels, origin bottom left) is shown.
async function toPage(page, x, y) {
  return page.evaluate((sx, sy) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + (sx / c.width) * r.width, y: r.top + ((c.height - sy) / c.height) * r.height };
  }, x, y);
}

// Touches the centre of an object's rectangle, as a finger would.
async function touchObject(page, o) {
  const [x, y, w, h] = o.rect;
  const p = await toPage(page, x + w / 2, y + h / 2);
  await page.touchscreen.tap(p.x, p.y);
}

// Fingers that overlap: each object's centre is pressed in turn (all held down together), then
// released in the same order, over the DevTools touch events (every point has its own id).
async function touchTogether(page, objects) {
  const cdp = await page.target().createCDPSession();
  const points = [];
  for (let i = 0; i < objects.length; ++i) {
    const [x, y, w, h] = objects[i].rect;
    const p = await toPage(page, x + w / 2, y + h / 2);
    points.push({ x: p.x, y: p.y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 });
  }
  for (let i = 1; i <= points.length; ++i) await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points.slice(0, i) });
  for (let i = 1; i < points.length; ++i) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points.slice(i) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// How much longer than usual the waits for the game wait (never how long the test sleeps): a
// benchmark with the processor slowed sets it to the slowdown, a slow machine's CI to what it
// gives in QUORREL_TEST_PATIENCE (web/ci).
const patience = { factor: Number(process.env.QUORREL_TEST_PATIENCE) > 0 ? Number(process.env.QUORREL_TEST_PATIENCE) : 1 };
const patient = (ms) => ms * patience.factor;

// Waits until `find(dump)` gives an object that has come to rest (the same rectangle in two
// dumps in a row: a player taps what has finished growing in), then touches it; returns it.
async function touch(page, what, find, timeout = 10000) {
  const until = Date.now() + patient(timeout);
  let last = null;
  for (;;) {
    const d = await dump(page);
    const o = find(d);
    if (o && last && o.path === last.path && o.rect.every((v, i) => Math.abs(v - last.rect[i]) < 0.5)) {
      await touchObject(page, o);
      return o;
    }
    last = o || null;
    if (o) {
      await new Promise((r) => setTimeout(r, 60));
      continue;
    }
    if (Date.now() > until) throw new Error('nothing to touch for ' + what + ' (scene ' + d.scene.name + ')');
    await new Promise((r) => setTimeout(r, 100));
  }
}
const byText = (text) => (d) => visible(d, (o) => plain(o.text).trim() === text)[0];
const byName = (name) => (d) => visible(d, (o) => o.name === name)[0];

async function waitFor(page, what, test, timeout = 15000) {
  const until = Date.now() + patient(timeout);
  for (;;) {
    const d = await dump(page);
    if (test(d)) return d;
    if (Date.now() > until) throw new Error('timed out waiting for ' + what + ' (scene ' + d.scene.name + ')');
    await new Promise((r) => setTimeout(r, 100));
  }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A command line's "--name value", or the fallback; and the built site it names (--site).
const option = (name, fallback) => {
  const args = process.argv.slice(2);
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const siteOption = () => path.resolve(option('--site', path.join(root, 'build-web', 'site')));

module.exports = { root, PHONE, option, siteOption, startServer, launch, phonePage, waitRunning, dump, visible, plain, toPage,
  touchObject, touchTogether, touch, patience, patient, byText, byName, waitFor, sleep };
