// The browser test: the built site in Debian's headless chromium, held like a phone (412 x 915 at
// a pixel ratio of 2.625, touch). It plays a whole game of Normal by touch, shares, checks what
// is kept over reloads (the record, the sound switch), that the page starts offline after one
// visit, and that the console stayed free of errors; and the web's habits (web/test/habits.js):
// the screen-reader layer and the keyboard, the browser's back on each screen, links, landscape,
// storage (only changes written, persistence, saving off without IndexedDB), a new version
// taken at the main menu, one download on a first visit. With --shots DIR it keeps a picture of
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
const habits = require('./habits');
const pixels = require('./pixels');
const { sceneIs, openPage, toLobby, playNormal } = flow;
const shot = (page, name) => flow.shot(page, name, shots);

(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), 'no site in ' + site + ' (bash web/build)');
  // The server serves a link to the site, so the test can put a second version in its place.
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'quorrel-served-'));
  fs.symlinkSync(site, path.join(served, 'current'));
  const serverLog = path.join(served, 'requests.log');
  process.env.QUORREL_SERVE_LOG = serverLog;
  const server = await lib.startServer(path.join(served, 'current'));
  const browser = await lib.launch();
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'quorrel-downloads-'));
  let page, titleRect;
  try {
    page = await lib.phonePage(browser);
    await habits.countPersist(page);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    await browser.defaultBrowserContext().overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);

    await step('the page loads from a local server and draws the main menu', async () => {
      await openPage(page, server.url);
      const d = await lib.dump(page);
      assert.ok(lib.visible(d, (o) => lib.plain(o.text).trim() === 'PLAY').length, 'no PLAY on the main menu');
      titleRect = lib.byName('GameName')(d).rect;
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
      // The page shows the game's picture pixel for pixel, where the canvas shows it and where the
      // strips over it do (no seam, no smoothing of 412 x 915 at 2.625 into 1082 x 2402).
      await habits.atMainMenu(page);
      await lib.sleep(500);
      const strips = await page.evaluate(() => ({ ok: Module.quorrelPage.blitStrips.ok, shown: Module.quorrelPage.blitStrips.shown }));
      const seen = await pixels.againstTheGame(page);
      log('the main menu at rest:', strips.shown, 'strips shown;', seen.differing, 'pixels off the game\'s picture');
      // Whether strips are up at rest depends on how large the last frames' changes were (a busy
      // machine skips frames): the other browser below shows the menu on strips for certain.
      assert.ok(strips.ok, 'the strips do not fit the pixels at ' + canvas.ratio + ': ' + JSON.stringify(strips));
      assert.deepStrictEqual(seen.shot, seen.game);
      assert.strictEqual(seen.differing, 0, 'rows ' + seen.rows.slice(0, 20).join(' '));
    });

    const firstVersion = await page.evaluate(() => window.quorrel.version);
    await step('the screen reader finds the main menu\'s buttons in the screen\'s order and presses them; back closes a panel; Tab and Enter work', async () => {
      const buttons = (await habits.readerButtons(page)).map((b) => b.text);
      assert.deepStrictEqual(buttons, ['PLAY', 'SETTINGS', 'EXTRAS', 'RATE US', 'EXIT']);
      const items = await habits.readerItems(page);
      assert.strictEqual(items[0].text, 'QUORREL', 'the title is not read first');
      // Each element lies over what it names: PLAY's element is above SETTINGS' one, both on the canvas.
      const play = items.find((i) => i.text === 'PLAY'), settings = items.find((i) => i.text === 'SETTINGS');
      assert.ok(play.rect[1] + play.rect[3] <= settings.rect[1] + 1 && play.rect[3] > 48, 'PLAY\'s element: ' + play.rect);
      assert.ok(await habits.pressReader(page, 'EXTRAS'));
      await habits.waitReader(page, 'the extras panel', habits.hasButton('ABOUT'));
      await lib.sleep(700);
      assert.ok(await habits.pressReader(page, 'ABOUT'));
      await habits.waitReader(page, 'About to open', (x) => !habits.hasButton('ABOUT')(x));
      await lib.sleep(2000);
      await habits.back(page); // closes About, which has a close button of its own
      await habits.waitReader(page, 'About to close', habits.hasButton('ABOUT'));
      await lib.sleep(1200);
      await habits.back(page); // closes the extras
      await habits.atMainMenu(page);
      assert.strictEqual(page.url(), server.url, 'back on a panel left the page');
      // The keyboard: Tab reaches PLAY first, Enter presses it.
      const focused = () => page.evaluate(() => document.activeElement.textContent);
      for (let i = 0; i < 12 && (await focused()) !== 'PLAY'; ++i) await page.keyboard.press('Tab');
      assert.strictEqual(await focused(), 'PLAY', 'Tab never reached PLAY');
      await page.keyboard.press('Tab');
      assert.strictEqual(await focused(), 'SETTINGS', 'Tab does not follow the screen\'s order');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.strictEqual(await focused(), 'PLAY');
      await page.keyboard.press('Enter');
      await lib.waitFor(page, 'the game selection', sceneIs('SelectGame'));
      await lib.sleep(900);
      await habits.back(page);
      await lib.waitFor(page, 'the main menu after back', sceneIs('MainMenu'));
      await habits.atMainMenu(page);
    });

    await step('RATE US opens the store\'s web page cut from the game; a blocked window says so', async () => {
      const urls = [];
      const seen = (t) => urls.push(t.url());
      browser.on('targetcreated', seen);
      browser.on('targetchanged', seen);
      assert.ok(await habits.pressReader(page, 'RATE US'));
      for (let i = 0; i < 50 && !urls.some((u) => u.startsWith('https://')); ++i) await lib.sleep(100);
      browser.off('targetcreated', seen);
      browser.off('targetchanged', seen);
      assert.ok(urls.some((u) => /^https:\/\/store\.example\.org\/apps\/details\?id=/.test(u)), 'no store page opened: ' + urls.join(' '));
      for (const p of await browser.pages()) if (p !== page) await p.close();
      await page.evaluate(() => { window.realOpen = window.open; window.open = () => null; });
      await lib.sleep(300);
      assert.ok(await habits.pressReader(page, 'RATE US'));
      await page.waitForFunction(() => document.getElementById('reader-live').textContent === 'Could not open the link', { timeout: lib.patient(5000) });
      await page.evaluate(() => { window.open = window.realOpen; });
      // The game reports the link it could not open in its log.
      page.errors = page.errors.filter((e) => !/^console: error: Could not open https:\/\/store\./.test(e.text));
      assert.strictEqual((await browser.pages()).length, 1, 'a blocked window opened all the same');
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
      // Their opening: the lobby takes no tap until every part of the panel has grown in.
      await lib.sleep(1500);
      await lib.touch(page, 'CLOSE', (d) => lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100)[0]);
      await lib.waitFor(page, 'the instructions to close', (d) => !lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100).length);
      await lib.sleep(600);
      await shot(page, 'mode-menu');
    });

    let board;
    // A second version appears on the server just before the game: it must wait for the main menu.
    const secondSite = path.join(served, 'second');
    habits.secondVersion(site, secondSite);
    fs.unlinkSync(path.join(served, 'current'));
    fs.symlinkSync(secondSite, path.join(served, 'current'));
    await page.evaluate(() => window.quorrel.checkForUpdate());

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
      // The screen reader hears the result; the browser was asked once to keep the records.
      await page.waitForFunction(() => /RESULT/.test(document.getElementById('reader-live').textContent), { timeout: lib.patient(5000) });
      const heard = await page.evaluate(() => document.getElementById('reader-live').textContent);
      log('the screen reader hears:', JSON.stringify(heard));
      const seconds = String(Math.floor(after.stores.MyUtility.ElapsedTime));
      assert.ok(heard.includes(seconds), 'the result read out has no time: ' + heard);
      await page.waitForFunction(() => window.persistCalls === 1, { timeout: lib.patient(5000) });
      // The new version was ready during the game and was not taken there.
      const update = await page.evaluate(() => window.quorrel.update());
      assert.ok(update.ready, 'the second version was never found');
      assert.strictEqual(await page.evaluate(() => window.quorrel.version), firstVersion);
      await shot(page, 'result');
      assert.ok(d);
    });

    await step('share falls back to a download of the picture and the text on the clipboard', async () => {
      await lib.touch(page, 'the share button', (d) => lib.visible(d, (o) => /share/i.test(o.name) && o.rect[3] > 60)[0]);
      await page.waitForFunction(() => window.quorrel.page.lastShare && window.quorrel.page.lastShare.method === 'download', { timeout: lib.patient(20000) });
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
      await page.waitForFunction(() => !document.getElementById('note').hidden, { timeout: lib.patient(5000) });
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
      // The friend's phone is another browser on a server of its own (with its own request log),
      // so the first visit's download count below stays this browser's.
      process.env.QUORREL_SERVE_LOG = path.join(served, 'friend-requests.log');
      const friendServer = await lib.startServer(path.join(served, 'current'));
      process.env.QUORREL_SERVE_LOG = serverLog;
      const fresh = await lib.launch();
      try {
        const friend = await lib.phonePage(fresh);
        const friendLink = link.replace(server.url, friendServer.url);
        // A link whose code is damaged: the main menu, with a note that says so.
        await friend.goto(friendLink.slice(0, -1) + (link.endsWith('A') ? 'B' : 'A'), { waitUntil: 'load' });
        await lib.waitRunning(friend);
        let d = await lib.waitFor(friend, 'the main menu', sceneIs('MainMenu'));
        assert.ok(d.platform.notes.some((n) => /challenge link is damaged/.test(n.text)), 'no note about the damaged link');
        await friend.goto(friendLink, { waitUntil: 'load' });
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
        await friend.waitForFunction(() => window.quorrel.page.lastShare, { timeout: lib.patient(20000) });
        const again = await friend.evaluate(() => window.quorrel.page.lastShare.url);
        assert.match(again, /\?c=[A-Za-z0-9_-]{24}$/);
        // The new share is this game: the same board, the friend's own time. The clock moves a
        // frame at a time, so two games can end at the same millisecond: a tie, and the same code.
        const theirs = habits.challengeCode(link), mine = habits.challengeCode(again);
        const seconds = (await lib.dump(friend)).stores.MyUtility.ElapsedTime;
        log('shared again:', JSON.stringify(mine), 'after', seconds, 's');
        assert.strictEqual(mine.seed, theirs.seed, 'the new share is of another board');
        assert.strictEqual(mine.tile, 50);
        assert.ok(Math.abs(mine.timeMs - seconds * 1000) <= 1, 'the new share did not carry the new result: ' + mine.timeMs + ' ms after ' + seconds + ' s');
        assert.strictEqual(again.slice(-24) === link.slice(-24), /^CHALLENGE TIED/.test(outcome.text), 'the code does not follow the outcome');
        assert.deepStrictEqual(friend.errors, [], 'console errors in the fresh browser');
      } finally {
        await fresh.close();
        friendServer.stop();
      }
    });

    await step('back works on the result, lobby and selection screens; the new version is taken at the main menu and says so', async () => {
      // The page takes the new version as soon as the main menu is at rest, maybe before the test
      // sees that menu: where it was as it left is noted on the way out, in the tab's session.
      await page.evaluate(() => window.addEventListener('pagehide', () => sessionStorage.setItem('test-left-at',
        JSON.stringify({ scene: window.quorrel.dump().scene.name, atRest: window.Module._quorrel_at_main_menu() === 1 }))));
      for (const scene of ['ModeMenu', 'SelectGame']) {
        await lib.sleep(1200);
        await habits.back(page);
        await lib.waitFor(page, scene + ' after back', sceneIs(scene));
        assert.strictEqual(await page.evaluate(() => window.quorrel.version), firstVersion, 'the new version came before the main menu');
      }
      // A finger held on the screen (on the main menu's title, no button) keeps the new version
      // away, so the press it may be is not lost; it comes a second after the finger is lifted.
      const title = await lib.toPage(page, titleRect[0] + titleRect[2] / 2, titleRect[1] + titleRect[3] / 2);
      const fingers = await page.createCDPSession();
      await fingers.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: title.x, y: title.y, id: 1 }] });
      await lib.sleep(1200);
      await habits.back(page);
      await habits.atMainMenu(page);
      await lib.sleep(1000); // two of the page's looks for a safe moment
      const early = await page.evaluate(() => sessionStorage.getItem('test-left-at') || window.quorrel.version).catch(() => 'reloading');
      assert.strictEqual(early, firstVersion, 'the new version came with a finger on the screen');
      await fingers.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await fingers.detach();
      await page.waitForFunction((v) => window.quorrel && window.quorrel.version && window.quorrel.version !== v && window.quorrel.running(), { timeout: lib.patient(20000) }, firstVersion);
      const leftAt = await page.evaluate(() => JSON.parse(sessionStorage.getItem('test-left-at')));
      assert.deepStrictEqual(leftAt, { scene: 'MainMenu', atRest: true }, 'the new version was taken elsewhere than at the main menu at rest');
      await page.waitForFunction(() => /updated/.test(document.getElementById('note').textContent) && !document.getElementById('note').hidden, { timeout: lib.patient(5000) });
      const prefs = await page.evaluate(() => window.quorrel.prefs());
      assert.strictEqual(prefs.Normal, record.Normal, 'the record was lost with the new version');
      assert.strictEqual(await page.evaluate(() => window.persistCalls), 0, 'persistence asked again before a new record');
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

    await step('only what changed is written to IndexedDB, and read back whole', async () => {
      const put = await page.evaluate(() => {
        const FS = window.Module.FS, saved = window.quorrel.page.saved;
        const big = new Uint8Array(1 << 20);
        for (let i = 0; i < big.length; ++i) big[i] = (i * 7) & 255;
        FS.writeFile('/data/large.bin', big);
        const whole = saved.sync();
        const stream = FS.open('/data/large.bin', 'r+');
        FS.write(stream, new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8, 9, 10]), 0, 10, 500000);
        FS.close(stream);
        const part = saved.sync();
        const none = saved.sync();
        return { whole, part, none, writes: saved.writes };
      });
      log('stored pieces:', JSON.stringify(put));
      assert.ok(put.whole.pieces >= 16, 'the new file was not written whole');
      assert.deepStrictEqual(put.part, { files: 1, pieces: 1, bytes: 65536 });
      assert.deepStrictEqual(put.none, { files: 0, pieces: 0, bytes: 0 });
      await page.waitForFunction((n) => window.quorrel.page.saved.writes >= n, { timeout: lib.patient(5000) }, put.writes + 3);
      await page.reload({ waitUntil: 'load' });
      await lib.waitRunning(page);
      const back = await page.evaluate(() => {
        const bytes = window.Module.FS.readFile('/data/large.bin');
        let same = bytes.length === 1 << 20;
        for (let i = 0; same && i < bytes.length; ++i) same = bytes[i] === (i >= 500000 && i < 500010 ? i - 499999 : (i * 7) & 255);
        window.Module.FS.unlink('/data/large.bin');
        const gone = window.quorrel.page.saved.sync();
        return { same, gone: gone.files >= 1 && !window.quorrel.page.saved.stored.has('/data/large.bin') };
      });
      assert.ok(back.same, 'the file read back differs');
      assert.ok(back.gone, 'the removed file is still stored');
    });

    await step('saved files in the form of the versions before (one whole file an entry) are read, and kept when changed', async () => {
      // Written as the earlier versions' file system wrote them: database "/data", store FILE_DATA.
      await page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/data', 21);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const t = open.result.transaction(['FILE_DATA'], 'readwrite');
          t.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode('kept from before') }, '/data/earlier.txt');
          t.oncomplete = () => { open.result.close(); resolve(); };
          t.onerror = () => reject(t.error);
        };
      }));
      await page.reload({ waitUntil: 'load' });
      await lib.waitRunning(page);
      const read = await page.evaluate(() => window.Module.FS.readFile('/data/earlier.txt', { encoding: 'utf8' }));
      assert.strictEqual(read, 'kept from before');
      const put = await page.evaluate(() => {
        window.Module.FS.writeFile('/data/earlier.txt', 'changed now');
        const writes = window.quorrel.page.saved.writes;
        return Object.assign({ writes }, window.quorrel.page.saved.sync());
      });
      assert.ok(put.files >= 1 && put.pieces >= 1, 'the changed file was not stored: ' + JSON.stringify(put));
      await page.waitForFunction((n) => window.quorrel.page.saved.writes > n, { timeout: lib.patient(5000) }, put.writes);
      await page.reload({ waitUntil: 'load' });
      await lib.waitRunning(page);
      assert.strictEqual(await page.evaluate(() => window.Module.FS.readFile('/data/earlier.txt', { encoding: 'utf8' })), 'changed now');
      await page.evaluate(() => { window.Module.FS.unlink('/data/earlier.txt'); window.quorrel.page.saved.sync(); });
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

    await step('a first visit downloaded each file once, compressed', async () => {
      const counts = habits.downloads(serverLog);
      const game = Object.keys(counts).filter((p) => /\.[0-9a-f]{10}\.(js|wasm|data)$/.test(p));
      log('downloads:', JSON.stringify(Object.fromEntries(Object.entries(counts).map(([p, c]) => [p, c.n + 'x (' + c.revalidated + ' revalidated) ' + [...c.encodings].join('/') + ' ' + c.bytes]))));
      // The game's three files and the page's script of each of the two versions.
      assert.strictEqual(game.length, 5, 'not the game\'s files: ' + game);
      for (const p of game) {
        assert.strictEqual(counts[p].n, 1, p + ' was downloaded ' + counts[p].n + ' times');
        assert.ok(!counts[p].encodings.has('-'), p + ' was sent uncompressed');
      }
    });

    await step('without IndexedDB (another browser) the game plays with saving off, says so once clear of the buttons; back leaves it at the main menu; EXIT too; a game by the screen reader pauses in landscape', async () => {
      const context = await browser.createBrowserContext();
      const other = await context.newPage();
      await other.emulate({ viewport: lib.PHONE.viewport, userAgent: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Safari/537.36' });
      other.errors = [];
      other.on('pageerror', (e) => other.errors.push(e.message));
      await other.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'indexedDB', { get: () => undefined });
        window.notes = [];
        document.addEventListener('DOMContentLoaded', () => {
          if (!document.getElementById('note')) return; // not the game's page
          new MutationObserver(() => { const n = document.getElementById('note'); if (!n.hidden) window.notes.push(n.textContent); })
            .observe(document.getElementById('note'), { attributes: true, attributeFilter: ['hidden'] });
        });
      });
      await other.goto('data:text/html,<title>before</title>');
      await other.goto(server.url, { waitUntil: 'load' });
      await lib.waitRunning(other);
      await lib.waitFor(other, 'the main menu', sceneIs('MainMenu'));
      await lib.sleep(1500);
      const note = await other.evaluate(() => { const r = document.getElementById('note').getBoundingClientRect(); return { text: document.getElementById('note').textContent, rect: [r.left, r.top, r.width, r.height] }; });
      assert.match(note.text, /does not keep your records/);
      for (const b of await habits.readerButtons(other)) assert.ok(!habits.overlaps(note.rect, b.rect), 'the note covers ' + b.text);
      await shot(other, 'no-storage-note');
      assert.ok(await habits.pressReader(other, 'SETTINGS'));
      await habits.waitReader(other, 'the settings', (x) => !habits.hasButton('PLAY')(x));
      await lib.sleep(1700);
      await habits.back(other);
      await habits.atMainMenu(other);
      assert.strictEqual(await other.evaluate(() => window.notes.filter((t) => /records/.test(t)).length), 1, 'the note was said more than once');
      const left = async (what) => {
        for (const until = Date.now() + lib.patient(10000); Date.now() < until && !other.url().startsWith('data:');) await lib.sleep(100);
        assert.ok(other.url().startsWith('data:'), what + ' did not leave the game: ' + other.url());
      };
      await habits.back(other);
      await left('back at the main menu');
      await other.goForward();
      await lib.waitRunning(other);
      await lib.waitFor(other, 'the main menu again', sceneIs('MainMenu'));
      await lib.sleep(1500);
      assert.ok(await habits.pressReader(other, 'EXIT'));
      await left('EXIT');

      // A game by the screen-reader layer alone; back closes the instructions; turned to landscape
      // the page asks to turn the phone and the game pauses, and stays paused when turned back.
      // This time every frame goes on the strips, and the menu at rest on them is the game's
      // picture pixel for pixel (no seam between two strips).
      await other.goto(server.url + '?canvas=strips', { waitUntil: 'load' });
      await lib.waitRunning(other);
      await lib.waitFor(other, 'the main menu once more', sceneIs('MainMenu'));
      await habits.atMainMenu(other);
      await lib.sleep(1000);
      // The saving-off note of this visit is the page's, over the game's picture: out of the way.
      await other.evaluate(() => { document.getElementById('note').hidden = true; });
      const strips = await other.evaluate(() => ({ ok: Module.quorrelPage.blitStrips.ok, shown: Module.quorrelPage.blitStrips.shown }));
      const seen = await pixels.againstTheGame(other);
      log('the main menu on strips:', strips.shown, 'strips shown;', seen.differing, 'pixels off the game\'s picture');
      assert.ok(strips.ok && strips.shown > 0, 'no strips: ' + JSON.stringify(strips));
      assert.deepStrictEqual(seen.shot, seen.game);
      assert.strictEqual(seen.differing, 0, 'rows ' + seen.rows.slice(0, 20).join(' '));
      assert.ok(await habits.pressReader(other, 'PLAY'));
      await lib.waitFor(other, 'the game selection', sceneIs('SelectGame'));
      await lib.sleep(900);
      assert.ok(await habits.pressReader(other, 'NORMAL FIFTY'));
      await lib.waitFor(other, 'Normal\'s lobby', sceneIs('ModeMenu'));
      await lib.sleep(900);
      await flow.closeAdvert(other, null, null);
      await lib.waitFor(other, 'the instructions', (d) => lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100).length);
      await lib.sleep(1500);
      await habits.back(other);
      await lib.waitFor(other, 'back to close the instructions', (d) => !lib.visible(d, (o) => o.name === 'InstructionsClose' && o.rect[3] > 100).length);
      assert.strictEqual((await lib.dump(other)).scene.name, 'ModeMenu', 'back over the instructions left the lobby');
      await lib.sleep(1200);
      assert.ok(await habits.pressReader(other, 'PLAY'));
      await lib.waitFor(other, 'the game to run', (d) => d.scene.name === 'Play' && d.stores.Modes.Staus === 'Playing' &&
        d.objects.some((o) => o.name === 'TimeText' && parseFloat(lib.plain(o.text).replace(',', '.')) > 0), 15000);
      const paused = (d) => lib.visible(d, (o) => o.name === 'PauseMenu').length > 0;
      assert.ok(!paused(await lib.dump(other)), 'paused before turning');
      await other.setViewport({ ...lib.PHONE.viewport, width: 915, height: 412, isLandscape: true });
      await other.waitForFunction(() => !document.getElementById('turn').hidden, { timeout: lib.patient(3000) });
      await lib.waitFor(other, 'the game to pause in landscape', paused, 3000);
      await other.setViewport(lib.PHONE.viewport);
      await other.waitForFunction(() => document.getElementById('turn').hidden, { timeout: lib.patient(3000) });
      await lib.sleep(500);
      assert.ok(paused(await lib.dump(other)), 'the game went on by itself after turning back');
      assert.deepStrictEqual(other.errors, []);
      await context.close();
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
    fs.rmSync(served, { recursive: true, force: true });
    fs.rmSync(downloads, { recursive: true, force: true });
  }
})();
