// The web build in headless Chromium on a phone-sized touch screen: the menu is drawn, taps
// reach MW1, a finger drag launches the planet, MW1's replay earns its star and the save
// survives a reload, and with the server gone the offline copy still plays.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import {
  canvasPixels, colourAt, distinctColours, freshProfile, launchPhone, pagePoint, readStore, replayFrames, serve, status,
  tap, touchSession, waitFor, waitFrames, watchErrors,
} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const buildDir = process.env.OF_WEB_OUT || path.join(repo, 'build/web');
const scenesDir = path.join(repo, 'scenes');
const ENTER = [540, 1490];
const levelCell = (n) => [n % 2 === 1 ? 330 : 750, 450 + 250 * Math.floor((n - 1) / 2)];
const LAUNCH = [540, 1704];

let server;
before(async () => {
  assert.ok(fs.existsSync(path.join(buildDir, 'index.html')), `no web build in ${buildDir}; run scripts/web`);
  server = await serve(buildDir);
});
after(async () => { if (server) await server.stop(); });

async function openGame(context, query = '', url = server.url) {
  const page = context.pages()[0] || (await context.newPage());
  const errors = watchErrors(page);
  await page.goto(url + query);
  return { page, errors };
}

function isButtonBlue({ r, g, b }) { return b > 90 && b > r + 30 && b > g + 20; }
function isDark({ r, g, b }) { return r + g + b < 90; }

test('the menu is drawn and a tap on ENTER, then on level 1, starts MW1', async () => {
  const context = await launchPhone(freshProfile('menu'));
  try {
    const { page, errors } = await openGame(context);
    await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame >= 20);
    const px = await canvasPixels(page);
    assert.equal(px.width / px.height, 9 / 16, 'the canvas is the 9:16 screen');
    assert.equal(px.width, 720, 'drawn at the device pixel ratio (360 css px x 2)');
    assert.ok(distinctColours(px) > 200, `the menu is not blank (${distinctColours(px)} colours)`);
    assert.ok(isButtonBlue(colourAt(px, 350, 1490)), `ENTER's fill is blue: ${JSON.stringify(colourAt(px, 350, 1490))}`);
    assert.ok(isDark(colourAt(px, 20, 1750)), `the sky is dark: ${JSON.stringify(colourAt(px, 20, 1750))}`);

    await tap(page, ...ENTER);
    await waitFor(page, 'the Milky Way select screen', (s) => s.scene === 'SelectMW');
    await waitFrames(page, 10);
    await tap(page, ...levelCell(1));
    await waitFor(page, 'MW1', (s) => s.scene === 'MW1');

    // The back gesture stays in the game: the history entry the page pushed is popped and becomes
    // the back key; the page neither reloads nor leaves.
    await page.evaluate(() => { window.stillHere = true; });
    const url = page.url();
    await page.evaluate(() => history.back());
    await waitFrames(page, 10);
    assert.equal(await page.evaluate(() => window.stillHere === true), true, 'the page was not left or reloaded');
    assert.equal(page.url(), url);
    await page.evaluate(() => history.back());  // and again: the entry is pushed back each time
    await waitFrames(page, 10);
    assert.equal(await page.evaluate(() => window.stillHere === true), true);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a finger drag in MW1 launches the planet; a second finger does not steer', async () => {
  const context = await launchPhone(freshProfile('drag'));
  try {
    const { page, errors } = await openGame(context, '?scene=MW1');
    await waitFor(page, 'MW1', (s) => s.scene === 'MW1' && s.frame >= 20);
    const before = await canvasPixels(page);
    const planet = colourAt(before, ...LAUNCH);
    assert.ok(planet.b > 120, `the planet waits at the launch point: ${JSON.stringify(planet)}`);

    const finger = await touchSession(page);
    await finger.down(...LAUNCH);
    await waitFrames(page, 2);
    for (let i = 1; i <= 6; i++) {
      await finger.move(LAUNCH[0], LAUNCH[1] + 30 * i);
      await waitFrames(page, 1);
    }
    // A second finger elsewhere joins and leaves: the drag stays the first finger's.
    const pt = async (x, y, id) => ({ ...(await pagePoint(page, x, y)), id });
    const first = await pt(LAUNCH[0], LAUNCH[1] + 180, 0);
    await finger.send('touchStart', [first, await pt(900, 300, 1)]);
    await finger.send('touchMove', [first, await pt(200, 900, 1)]);
    await finger.send('touchMove', [first]);  // the second finger lifts
    await waitFrames(page, 1);
    assert.equal((await status(page)).scene, 'MW1');
    await finger.up();
    await waitFrames(page, 20);

    const after = await canvasPixels(page);
    assert.ok(colourAt(after, ...LAUNCH).b < planet.b - 60, `the planet left the launch point: ${JSON.stringify(colourAt(after, ...LAUNCH))}`);
    // It flew straight up the middle: some pixel of the column above is the planet's blue.
    let found = false;
    for (let y = 300; y < 1500 && !found; y += 4) {
      const c = colourAt(after, 540, y), was = colourAt(before, 540, y);
      found = c.b > 120 && c.b > c.r + 20 && was.b < 100;
    }
    assert.ok(found, 'the planet is on its way up');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('MW1 by its replay earns the star, the save lands in IndexedDB, a reload has MW2 open, and offline it still plays', async () => {
  const frames = replayFrames(scenesDir, 'MW1');
  const profile = freshProfile('replay');
  let context = await launchPhone(profile);
  try {
    let { page, errors } = await openGame(context, '?scene=MW1&input=replays/MW1.json');
    await waitFor(page, 'MW1', (s) => s.scene === 'MW1');
    await waitFor(page, 'mid-level', (s) => s.frame >= 100);
    if (process.env.OF_WEB_SCREENSHOT) await page.locator('#canvas').screenshot({ path: process.env.OF_WEB_SCREENSHOT });
    await waitFor(page, 'the replay to end', (s) => s.frame >= frames + 5, 120000);
    const saved = await waitFor(page, 'the save callback', (s) => s.savesStarted > 0 && s.savesDone === s.savesStarted);
    assert.equal(saved.saveErrors, 0);
    const store = await readStore(page);
    assert.equal(store.MW1, 1, 'MW1 earned its star');
    assert.equal(store.ValueLevels, 2, 'MW2 is open');
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual(errors, []);

    // Reload: what IndexedDB holds is the progress.
    await page.goto(server.url);
    await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame >= 10);
    assert.equal((await readStore(page)).ValueLevels, 2);
    await tap(page, ...ENTER);
    await waitFor(page, 'the select screen', (s) => s.scene === 'SelectMW');
    await waitFrames(page, 10);
    await tap(page, ...levelCell(2));
    await waitFor(page, 'MW2', (s) => s.scene === 'MW2');
    assert.deepEqual(errors, []);
    await context.close();

    // Second visit with the server stopped: the service worker's copy loads the game.
    const url = server.url;
    await server.stop();
    server = null;
    context = await launchPhone(profile);
    ({ page, errors } = await openGame(context, '', url));
    await waitFor(page, 'the menu, offline', (s) => s.scene === 'Menu' && s.frame >= 10);
    assert.ok(distinctColours(await canvasPixels(page)) > 200, 'the offline menu is drawn');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
