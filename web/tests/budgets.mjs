// The web build's budgets, measured in headless Chromium at 540 x 960:
//  - first frame: time from navigation to the game's first drawn frame (download from a local
//    server, compile, preload, the menu built), against a bare SDL page built the same way
//    (web/bare), in the same browser, alternating runs, fresh profiles; the ratio is held to 2.
//  - transfer: bytes a first visit takes from the server, gzip (the service worker's copy
//    included); held to 3 MB. Also each file's raw and gzip size.
//  - frame time: the game's own work per frame (the frame body), and the interval between
//    animation frames, over the menu and MW1.
// Prints a table and exits non-zero when a budget is missed.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { freshProfile, launchPhone, serve, status, waitFor } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const appDir = process.env.OF_WEB_OUT || path.join(repo, 'build/web');
const bareDir = process.env.OF_WEB_BARE || path.join(repo, 'build/web-bare');
const runs = Number(process.env.OF_BUDGET_RUNS || 5);
const VIEW = { width: 540, height: 960, scale: 1 };
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function firstFrame(url, read) {
  const context = await launchPhone(freshProfile('budget'), VIEW);
  try {
    const page = context.pages()[0] || (await context.newPage());
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(url);
    const t = await page.waitForFunction(read, null, { timeout: 60000, polling: 10 });
    if (errors.length) throw new Error(`${url}: ${errors.join('; ')}`);
    return t.jsonValue();
  } finally {
    await context.close();
  }
}

function fileSizes(dir) {
  const out = [];
  const walk = (d) => {
    for (const e of fs.readdirSync(d, { withFileTypes: true })) {
      const p = path.join(d, e.name);
      if (e.isDirectory()) walk(p);
      else {
        const raw = fs.readFileSync(p);
        out.push({ file: path.relative(dir, p), raw: raw.length, gzip: zlib.gzipSync(raw, { level: 9 }).length });
      }
    }
  };
  walk(dir);
  return out.sort((a, b) => b.raw - a.raw);
}

// Both servers compress each file ahead, as a static host does, before any run is timed.
async function warm(server, dir) {
  for (const s of fileSizes(dir)) await (await fetch(server.url + s.file, { headers: { 'accept-encoding': 'gzip' } })).arrayBuffer();
  server.stats.bytes = 0;
}

const app = await serve(appDir);
const bare = await serve(bareDir);
await warm(app, appDir);
await warm(bare, bareDir);
const failures = [];
try {
  // Sizes.
  const sizes = fileSizes(appDir);
  console.log('file                              raw bytes   gzip bytes');
  for (const s of sizes) console.log(`${s.file.padEnd(30)} ${String(s.raw).padStart(12)} ${String(s.gzip).padStart(12)}`);
  const totalRaw = sizes.reduce((a, s) => a + s.raw, 0), totalGzip = sizes.reduce((a, s) => a + s.gzip, 0);
  console.log(`${'total'.padEnd(30)} ${String(totalRaw).padStart(12)} ${String(totalGzip).padStart(12)}`);

  // First frame, alternating bare and game runs.
  const bareTimes = [], appTimes = [];
  for (let i = 0; i < runs; i++) {
    bareTimes.push(await firstFrame(bare.url, () => window.Module && Module.firstFrameAt));
    const before = app.stats.bytes;
    appTimes.push(await firstFrame(app.url, () => window.Module && Module.ofStatus && Module.ofStatus.firstFrameAt));
    if (i === 0) app.firstVisitBytes = app.stats.bytes - before;
  }
  const ratio = median(appTimes) / median(bareTimes);
  console.log(`first frame: game ${median(appTimes).toFixed(0)} ms, bare SDL page ${median(bareTimes).toFixed(0)} ms ` +
    `(medians of ${runs}; game ${appTimes.map((t) => t.toFixed(0)).join('/')}, bare ${bareTimes.map((t) => t.toFixed(0)).join('/')})`);
  console.log(`first-frame ratio: ${ratio.toFixed(2)} (budget 2.00)`);
  if (ratio > 2) failures.push(`first frame ${ratio.toFixed(2)}x the bare SDL page`);

  // Transfer of a first visit, over the wire with gzip; measured again with the service worker's fetches settled.
  const context = await launchPhone(freshProfile('transfer'), VIEW);
  let frameReport = '';
  try {
    const page = context.pages()[0] || (await context.newPage());
    const before = app.stats.bytes;
    await page.goto(app.url);
    await waitFor(page, 'the menu', (s) => s.scene === 'Menu' && s.frame >= 10);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(500);
    const transfer = app.stats.bytes - before;
    console.log(`transfer of a first visit (gzip, service worker included): ${transfer} bytes ` +
      `(${(transfer / 1048576).toFixed(2)} MB; budget 3 MB)`);
    if (transfer > 3 * 1048576) failures.push(`first visit transfers ${transfer} bytes`);

    // Frame time on the menu and in MW1.
    for (const [label, query] of [['menu', ''], ['MW1', '?scene=MW1']]) {
      await page.goto(app.url + query);
      await waitFor(page, label, (s) => s.frame >= 30);
      const a = await status(page);
      const t0 = Date.now();
      await waitFor(page, '240 frames', (s) => s.frame >= a.frame + 240, 120000);
      const b = await status(page);
      const bodyMs = (b.frameMsTotal - a.frameMsTotal) / (b.frameMsCount - a.frameMsCount);
      const intervalMs = (Date.now() - t0) / (b.frame - a.frame);
      frameReport += `frame time (${label}, 540x960): body ${bodyMs.toFixed(2)} ms, animation-frame interval ${intervalMs.toFixed(2)} ms\n`;
    }
  } finally {
    await context.close();
  }
  process.stdout.write(frameReport);
} finally {
  await app.stop();
  await bare.stop();
}
if (failures.length) {
  console.error('budgets missed: ' + failures.join('; '));
  process.exit(1);
}
console.log('budgets met');
