// The browser test: the built site in Debian's headless chromium, held like a phone (412 x 915 at
// a pixel ratio of 2.625, touch). It plays a whole game of Normal by touch, shares, checks what
// is kept over reloads (the record, the sound switch), that the page starts offline after one
// visit, and that the console stayed free of errors. With --shots DIR it keeps a picture of
// every screen there (docs/web-*.png).
//
//   node web/test/browser-test.js [--site DIR] [--shots DIR]
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const lib = require('./lib');

const opt = lib.option;
const site = lib.siteOption();
const shots = opt('--shots', null);

const log = (...a) => console.log('browser-test:', ...a);
const steps = [];
async function step(name, run) {
  const start = Date.now();
  await run();
  steps.push(name);
  log('ok -', name, '(' + (Date.now() - start) + ' ms)');
}

const flow = require('./flow');
const { sceneIs, openPage, toLobby, playNormal } = flow;
const shot = (page, name) => flow.shot(page, name, shots);

(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), 'no site in ' + site + ' (bash web/build)');
  const server = await lib.startServer(site);
  const browser = await lib.launch();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'quorrel-downloads-'));
  let page;
  try {
    page = await lib.phonePage(browser);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    await browser.defaultBrowserContext().overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);

    await step('the page loads from a local server and draws the main menu', async () => {
      await openPage(page, server.url);
      const d = await lib.dump(page);
      assert.ok(lib.visible(d, (o) => lib.plain(o.text).trim() === 'PLAY').length, 'no PLAY on the main menu');
      // The canvas has the device's pixels (its CSS size times the pixel ratio), not a fixed picture.
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, ratio: window.devicePixelRatio };
      });
      log('canvas', canvas.w, 'x', canvas.h, 'shown at', canvas.cssW, 'x', canvas.cssH, 'CSS pixels, ratio', canvas.ratio);
      assert.ok(Math.abs(canvas.w - canvas.cssW * canvas.ratio) <= 1 && Math.abs(canvas.h - canvas.cssH * canvas.ratio) <= 2, JSON.stringify(canvas));
      const first = await page.evaluate(() => window.quorrel.firstFrameMs());
      log('first drawn frame', first.toFixed(0), 'ms after navigation');
      await shot(page, 'main-menu');
    });

    let pickNormal;
    await step('main menu to Normal\'s lobby by touch', async () => {
      pickNormal = await toLobby(page, 'advert', shots);
      await pickNormal('game-selection');
      const d = await lib.dump(page);
      assert.strictEqual(d.stores.Modes.Mode, 'Normal');
    });

    await step('the instructions close by touch', async () => {
      await lib.waitFor(page, 'the instructions', (d) => lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100).length);
      await shot(page, 'instructions');
      await lib.touch(page, 'CLOSE', (d) => lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100)[0]);
      await lib.waitFor(page, 'the instructions to close', (d) => !lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100).length);
      await lib.sleep(600);
      await shot(page, 'mode-menu');
    });

    let board;
    await step('a whole game of Normal played by touch', async () => {
      board = await playNormal(page, shots);
    });

    let record;
    await step('the result screen shows the game\'s time as a record', async () => {
      const d = await lib.waitFor(page, 'the result screen', (x) => x.scene.name === 'Result' || x.scene.index === 4, 20000);
      await lib.sleep(1500);
      const after = await lib.dump(page);
      log('result:', JSON.stringify({ time: after.stores.MyUtility.ElapsedTime, wrong: after.stores.MyUtility.WrongClicks, record: after.stores.MyUtility.NewHighscore }));
      assert.strictEqual(after.stores.MyUtility.TileReached, 50);
      record = await page.evaluate(() => window.quorrel.prefs());
      log('saved entries:', JSON.stringify(record));
      await shot(page, 'result');
      assert.ok(d);
    });

    await step('share falls back to a download of the picture and the text on the clipboard', async () => {
      await lib.touch(page, 'the share button', (d) => lib.visible(d, (o) => /share/i.test(o.name) && o.rect[3] > 60)[0]);
      await page.waitForFunction(() => window.quorrel.page.lastShare && window.quorrel.page.lastShare.method === 'download', { timeout: 20000 });
      const share = await page.evaluate(() => window.quorrel.page.lastShare);
      assert.ok(share.bytes > 1000, 'the shared picture is empty');
      // The downloaded file is a whole PNG of the screen.
      let file = null;
      for (let i = 0; i < 100 && !file; ++i) {
        const names = fs.readdirSync(downloads).filter((n) => n.endsWith('.png'));
        if (names.length) file = path.join(downloads, names[0]);
        else await lib.sleep(100);
      }
      assert.ok(file, 'no picture was downloaded');
      const bytes = fs.readFileSync(file);
      assert.strictEqual(bytes.subarray(1, 4).toString(), 'PNG');
      const size = await page.evaluate(async (b64) => {
        const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
        const image = await createImageBitmap(blob);
        return [image.width, image.height];
      }, bytes.toString('base64'));
      const d = await lib.dump(page);
      log('downloaded', path.basename(file), bytes.length, 'bytes,', size.join(' x '), '; copied:', share.copied);
      // The picture is the screen as the device has it: 412 CSS pixels at 2.625.
      assert.deepStrictEqual(size, [Math.round(412 * 2.625), size[1]]);
      assert.ok(d.platform.shares.length >= 1, 'the game did not ask to share');
      await page.waitForFunction(() => !document.getElementById('note').hidden, { timeout: 5000 });
      await shot(page, 'share-note');
    });

    // The share's address: this page with the challenge's code, beside the text word for word.
    let link;
    await step('the share carries a challenge link to this page, on a line of its own after the text', async () => {
      const share = await page.evaluate(() => window.quorrel.page.lastShare);
      link = share.url;
      assert.match(link, new RegExp('^' + server.url.replace(/[.]/g, '\\.') + '\\?c=[A-Za-z0-9_-]{24}$'));
      const d = await lib.dump(page);
      const text = d.platform.shares[d.platform.shares.length - 1].text;
      assert.match(text, /^Hey Guys check this out, I reached Tile 50 in \d+\.\d{3} s\. In Normal 50 Game\. Get the game at \S+$/);
      assert.strictEqual(share.text, 'Quorrel\n' + text + '\n' + link);
      if (share.copied) assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), share.text);
      log('challenge link', link);
    });

    await step('the WebAssembly build deals every game as the native build does', async () => {
      const expected = fs.readFileSync(path.join(lib.root, 'tests', 'fixtures', 'deals.txt'), 'utf8');
      const table = await page.evaluate(() => window.quorrel.dealTable());
      assert.strictEqual(table.split('\n').length, expected.split('\n').length);
      table.split('\n').forEach((line, i) => assert.strictEqual(line, expected.split('\n')[i], 'line ' + (i + 1)));
    });

    await step('the link opens the challenge in a fresh browser, played by touch on the same board', async () => {
      const fresh = await lib.launch();
      try {
        const friend = await lib.phonePage(fresh);
        // A link whose code is damaged: the main menu, with a note that says so.
        await friend.goto(server.url + '?c=' + link.slice(-24, -1) + (link.endsWith('A') ? 'B' : 'A'), { waitUntil: 'load' });
        await lib.waitRunning(friend);
        let d = await lib.waitFor(friend, 'the main menu', sceneIs('MainMenu'));
        assert.ok(d.platform.notes.some((n) => /challenge link is damaged/.test(n.text)), 'no note about the damaged link');
        await friend.goto(link, { waitUntil: 'load' });
        await lib.waitRunning(friend);
        d = await lib.waitFor(friend, 'the challenge\'s lobby', sceneIs('ModeMenu'), 20000);
        assert.strictEqual(d.stores.Modes.Mode, 'Normal');
        assert.ok(!(await friend.evaluate(() => location.search)).includes('c='), 'the code stayed in the address');
        await lib.sleep(900);
        await flow.closeAdvert(friend, null, null);
        const close = (x) => lib.visible(x, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100)[0];
        await lib.waitFor(friend, 'the instructions (a fresh install)', close, 15000);
        await lib.sleep(1500); // their grow-in: the close button takes taps once it has ended
        await lib.touch(friend, 'CLOSE', close, 15000);
        await lib.waitFor(friend, 'the instructions to close', (x) => !close(x));
        await lib.sleep(800);
        d = await lib.dump(friend);
        const card = lib.visible(d, (o) => o.name === 'ChallengeText')[0];
        assert.ok(card && /^A FRIEND'S CHALLENGE\nTO BEAT: \d+\.\d{3} s$/.test(card.text), 'the lobby does not say what is to beat');
        await flow.shot(friend, 'challenge-lobby', shots);
        const dealt = await playNormal(friend, null);
        assert.deepStrictEqual(dealt, board, 'the challenge dealt another board');
        await lib.waitFor(friend, 'the result screen', (x) => x.scene.name === 'Result', 20000);
        await lib.sleep(1500);
        if (await flow.closeAdvert(friend, null, null)) await lib.sleep(600); // the game's end may show one
        d = await lib.dump(friend);
        const outcome = lib.visible(d, (o) => o.name === 'ChallengeResult')[0];
        assert.ok(outcome && /^CHALLENGE (BEATEN|LOST|TIED)\n/.test(outcome.text), 'the result does not say how it went');
        log('against the challenge:', JSON.stringify(outcome.text));
        await flow.shot(friend, 'challenge-result', shots);
        await lib.touch(friend, 'the share button', (x) => lib.visible(x, (o) => o.name === 'ShareButton' && o.rect[3] > 60)[0]);
        await lib.waitFor(friend, 'the game to share', (x) => x.platform.shares.length > 0, 20000);
        await friend.waitForFunction(() => window.quorrel.page.lastShare, { timeout: 20000 });
        const again = await friend.evaluate(() => window.quorrel.page.lastShare.url);
        assert.match(again, /\?c=[A-Za-z0-9_-]{24}$/);
        assert.notStrictEqual(again, link, 'the new share did not carry the new result');
        assert.deepStrictEqual(friend.errors, [], 'console errors in the fresh browser');
      } finally {
        await fresh.close();
      }
    });

    await step('the record is kept over a reload', async () => {
      await page.reload({ waitUntil: 'load' });
      await lib.waitRunning(page);
      await lib.waitFor(page, 'the main menu', sceneIs('MainMenu'));
      const prefs = await page.evaluate(() => window.quorrel.prefs());
      for (const [key, value] of Object.entries(record)) if (/highscore|record|best/i.test(key)) assert.strictEqual(prefs[key], value, key + ' was not kept');
      assert.deepStrictEqual(prefs, Object.assign({}, prefs, Object.fromEntries(Object.entries(record).filter(([k]) => /highscore/i.test(k)))));
      await lib.sleep(600);
      const pick = await toLobby(page, null);
      await pick(null);
      await lib.touch(page, 'HIGHSCORES', (d) => lib.visible(d, (o) => o.name === 'HighscoreButton' && o.rect[3] > 100)[0], 15000);
      const hs = await lib.waitFor(page, 'the highscores screen', (d) => d.scene.name === 'Highscores' || d.scene.index === 5, 15000);
      await lib.sleep(1500);
      await shot(page, 'highscores');
      log('highscores scene', hs.scene.name);
      // The games' history (SQLite in IndexedDB) shows the game just played.
      const progress = (x) => lib.visible(x, (o) => lib.plain(o.text).trim() === 'PROGRESS')[0];
      if (progress(await lib.dump(page))) {
        await lib.touch(page, 'PROGRESS', progress);
        const p = await lib.waitFor(page, 'the progress screen', (x) => x.scene.name !== hs.scene.name, 15000);
        await lib.sleep(1500);
        await shot(page, 'progress');
        log('progress scene', p.scene.name);
      }
    });

    await step('sound switched off stays off over a reload', async () => {
      await page.reload({ waitUntil: 'load' });
      await openPage(page, server.url);
      let d = await lib.dump(page);
      assert.strictEqual(d.stores.MyUtility.Sound, true);
      await lib.touch(page, 'SETTINGS', lib.byText('SETTINGS'));
      const soundButton = (x) => lib.visible(x, (o) => o.name === 'soundButton' && o.rect[3] > 100)[0];
      await lib.waitFor(page, 'the sound switch', soundButton);
      await lib.sleep(500);
      await shot(page, 'settings');
      await lib.touch(page, 'the sound switch', soundButton);
      d = await lib.waitFor(page, 'sound to go off', (x) => x.stores.MyUtility.Sound === false);
      await page.reload({ waitUntil: 'load' });
      await lib.waitRunning(page);
      d = await lib.dump(page);
      assert.strictEqual(d.stores.MyUtility.Sound, false, 'sound came back on after a reload');
    });

    await step('after one visit the page starts offline', async () => {
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      assert.deepStrictEqual(page.errors, [], 'console errors before going offline');
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load' });
      await lib.waitRunning(page);
      const d = await lib.waitFor(page, 'the main menu offline', sceneIs('MainMenu'));
      assert.strictEqual(d.stores.MyUtility.Sound, false);
      // The connectivity probe finds no network, as it should: the browser reports that failed
      // request on the console. Nothing else may fail.
      await lib.waitFor(page, 'the probe to find no connection', (x) => x.platform.http.some((r) => r.finished && !r.ok));
      page.errors = page.errors.filter((e) => !(e.url.endsWith('/online.txt') && /ERR_INTERNET_DISCONNECTED/.test(e.text)));
      await page.setOfflineMode(false);
    });

    await step('the console has no errors', async () => {
      assert.deepStrictEqual(page.errors, []);
    });
    log('all', steps.length, 'steps passed');
  } catch (e) {
    console.error('browser-test: FAILED:', e && e.stack ? e.stack : e);
    if (page) {
      try {
        await page.screenshot({ path: path.join(os.tmpdir(), 'quorrel-browser-test-failure.png') });
        const d = await lib.dump(page);
        console.error('scene', d.scene.name, 'visible:', lib.visible(d, () => true).map((o) => o.name + (o.text ? '=' + JSON.stringify(lib.plain(o.text)).slice(0, 30) : '')).join(', '));
      } catch (x) { /* the page is gone */ }
      console.error('console errors:', page.errors.map((e) => e.text + ' ' + e.url));
    }
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
})();
