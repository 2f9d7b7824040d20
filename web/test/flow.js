// The steps of a player's way through the game, shared by the browser test and the benchmark.
'use strict';
const fs = require('fs');
const path = require('path');
const lib = require('./lib');

const log = (...a) => console.log('browser-test:', ...a);

// Keeps a picture of the game's canvas (at its own resolution, with what the page shows over it)
// as DIR/web-NAME.png; nothing without a folder.
async function shot(page, name, shots) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const el = await page.$('#canvas');
  await el.screenshot({ path: path.join(shots, 'web-' + name + '.png') });
}

const sceneIs = (name) => (d) => d.scene.name === name;
const objectsUnder = (d, part) => lib.visible(d, (o) => o.path.includes(part));

// Closes an advertisement if one is on screen (the simulated network shows interstitials).
async function closeAdvert(page, shotName, shots) {
  const d = await lib.dump(page);
  if (!d.platform.advert) return false;
  if (shotName) await shot(page, shotName, shots);
  await lib.touch(page, 'the advertisement\'s close button', lib.byName('AdCloseButton'));
  await lib.waitFor(page, 'the advertisement to close', (x) => !x.platform.advert);
  return true;
}

async function openPage(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await lib.waitRunning(page);
  await lib.waitFor(page, 'the main menu', sceneIs('MainMenu'));
  await lib.sleep(600); // the menu's grow-in
}

async function toLobby(page, advertShot, shots) {
  await lib.touch(page, 'PLAY', lib.byText('PLAY'));
  await lib.waitFor(page, 'the game selection', sceneIs('SelectGame'));
  await lib.sleep(700);
  return async (shotName) => {
    if (shotName) await shot(page, shotName, shots);
    await lib.touch(page, 'NORMAL FIFTY', lib.byText('NORMAL FIFTY'));
    await lib.waitFor(page, 'Normal\'s lobby', sceneIs('ModeMenu'));
    await lib.sleep(900);
    await closeAdvert(page, advertShot, shots);
  };
}

// A tile's label shows its number with a leading zero below 10 ("07").
const isNumber = (o, n) => o.text !== null && /^\d+$/.test(lib.plain(o.text).trim()) && Number(lib.plain(o.text)) === n;

// Plays a whole game of Normal by touch from its lobby; returns the board it was dealt.
async function playNormal(page, shots, fingersTogether = true) {
  await lib.touch(page, 'PLAY in the lobby', (d) => lib.visible(d, (o) => o.name === 'PlayButtonObject' && o.rect[3] > 100)[0], 15000);
  const inPlay = await lib.waitFor(page, 'the play screen', sceneIs('Play'));
  // The countdown, then every number from 1 to 50, found on the board from the dump.
  const playing = await lib.waitFor(page, 'the countdown to end', (d) =>
    d.stores.Modes.Staus === 'Playing' && d.objects.some((o) => o.name === 'TimeText' && parseFloat(lib.plain(o.text).replace(',', '.')) > 0), 15000);
  log('play screen: board of', objectsUnder(playing, '/Board/').filter((o) => /^\d+$/.test(lib.plain(o.text).trim())).length, 'numbered tiles');
  // Both thumbs now and then: tiles 10 and 11 and tiles 20 and 21 with two fingers down
  // together, 30 to 32 with three; every finger counts.
  const together = fingersTogether ? { 10: 2, 20: 2, 30: 3 } : {};
  for (let n = 1; n <= 50; ++n) {
    if (together[n]) {
      const count = together[n];
      const d = await lib.waitFor(page, 'tiles ' + n + ' on', (x) => lib.visible(x, (o) => o.path.includes('/Board/') && isNumber(o, n)).length);
      const tiles = [];
      for (let k = n; k < n + count; ++k) tiles.push(lib.visible(d, (o) => o.path.includes('/Board/') && isNumber(o, k))[0]);
      await lib.touchTogether(page, tiles);
      // A tile taken shows a number from the queue (26 to 50) or none: no tile shows n to n + count - 1 any more.
      await lib.waitFor(page, count + ' fingers to count ' + count + ' taps from tile ' + n, (x) =>
        !lib.visible(x, (o) => o.path.includes('/Board/') && tiles.some((t, k) => isNumber(o, n + k))).length, 5000);
      n += count - 1;
      continue;
    }
    const tile = await lib.touch(page, 'tile ' + n, (d) =>
      lib.visible(d, (o) => o.path.includes('/Board/') && isNumber(o, n))[0]);
    if (n === 25) await shot(page, 'play', shots);
    await lib.waitFor(page, 'tile ' + n + ' to be taken', (d) =>
      d.scene.name !== 'Play' || d.stores.MyUtility.TileReached >= n || !lib.visible(d, (o) => o.path === tile.path && isNumber(o, n)).length);
  }
  return inPlay.stores.GameManager.first25;
}


module.exports = { shot, sceneIs, objectsUnder, closeAdvert, openPage, toLobby, playNormal, isNumber };
