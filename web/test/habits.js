// The browser test's checks of what a page on the web must do beyond playing: the screen-reader
// layer, the browser's back, links and windows, landscape, storage (saving off, only changes
// written, persistence), a new version taken at a safe moment, and one download on a first visit.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const lib = require('./lib');

const readerItems = (page) => page.evaluate(() => [...document.querySelectorAll('#reader > *')].map((e) => {
  const r = e.getBoundingClientRect();
  return { tag: e.tagName, text: e.textContent, rect: [r.left, r.top, r.width, r.height] };
}));
const readerButtons = async (page) => (await readerItems(page)).filter((e) => e.tag === 'BUTTON');
// Presses the layer's button that says `text` (or begins with it: "NORMAL FIFTY, 1 → 50") as a
// screen reader does (a click on the element),
// once the screen shows it; false when it never does.
async function pressReader(page, text, timeout = 5000) {
  const until = Date.now() + lib.patient(timeout);
  for (;;) {
    const pressed = await page.evaluate((t) => {
      const b = [...document.querySelectorAll('#reader button')].find((e) => e.textContent.trim() === t || e.textContent.startsWith(t + ', '));
      if (!b) return false;
      b.click();
      return true;
    }, text);
    if (pressed || Date.now() > until) return pressed;
    await lib.sleep(100);
  }
}
async function waitReader(page, what, test, timeout = 10000) {
  const until = Date.now() + lib.patient(timeout);
  for (;;) {
    const items = await readerItems(page);
    if (test(items)) return items;
    if (Date.now() > until) throw new Error('timed out waiting for ' + what + ': ' + items.map((i) => i.text).join(' | '));
    await lib.sleep(100);
  }
}
const hasButton = (text) => (items) => items.some((i) => i.tag === 'BUTTON' && i.text.trim() === text);
const atMainMenu = (page) => page.waitForFunction(() => window.Module._quorrel_at_main_menu() === 1, { timeout: lib.patient(10000) });
// The browser's back button (a same-document step back in the history, as the button does).
const back = (page) => page.evaluate(() => history.back());

// Counts the page's calls of navigator.storage.persist (set before the page loads).
async function countPersist(page) {
  await page.evaluateOnNewDocument(() => {
    window.persistCalls = 0;
    if (navigator.storage && navigator.storage.persist) {
      const persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => { window.persistCalls++; return persist(); };
    }
  });
}

function overlaps(a, b) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

// A second version of the same build: the same game files, a new version name (and page script).
function secondVersion(site, into) {
  const py = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
  const build = path.dirname(site);
  const r = spawnSync(py, [path.join(lib.root, 'web', 'site.py'), '--build', build, '--site', into, '--root', lib.root, '--build-id', 'second'], { encoding: 'utf8' });
  assert.strictEqual(r.status, 0, 'web/site.py failed: ' + r.stderr);
}

// The server's log: how often each path was answered with a whole body.
function downloads(log) {
  const counts = {};
  for (const line of fs.readFileSync(log, 'utf8').split('\n').filter(Boolean)) {
    const [status, p, encoding, bytes] = line.split(' ');
    counts[p] = counts[p] || { n: 0, encodings: new Set(), bytes: 0, revalidated: 0 };
    if (status === '304') counts[p].revalidated++;
    if (status !== '200') continue;
    counts[p].n++;
    counts[p].encodings.add(encoding);
    counts[p].bytes += Number(bytes);
  }
  return counts;
}

// A challenge link's code, read as the game writes it: 18 bytes in URL-safe base64 (a version,
// the game, the seed, the tile reached, the time in milliseconds, a check).
function challengeCode(link) {
  const bytes = Buffer.from(link.slice(-24), 'base64url');
  assert.strictEqual(bytes.length, 18, 'not a challenge code: ' + link);
  return { game: bytes[1] & 15, seed: bytes.subarray(2, 10).toString('hex'), tile: bytes.readUInt16BE(10), timeMs: bytes.readUInt32BE(12) };
}

module.exports = { challengeCode, readerItems, readerButtons, pressReader, waitReader, hasButton, atMainMenu, back, countPersist, overlaps, secondVersion, downloads };
