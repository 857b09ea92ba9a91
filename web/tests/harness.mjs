// What the browser tests and the budget script share: a static server over a build folder, the
// system's Chromium with a phone's touch screen, the game's status on the page, touches at
// points of the game's 1080 x 1920 screen, and pictures of the canvas.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// Serves dir on 127.0.0.1 at a free port; counts the bytes sent. Like a static host, it keeps each
// file compressed ahead (gzip -9) and sends that when the browser accepts gzip; ETags answer 304.
export async function serve(dir) {
  const stats = { bytes: 0, requests: 0 };
  const packed = new Map();
  const cached = (file) => {
    const mtime = fs.statSync(file).mtimeMs;
    let c = packed.get(file);
    if (!c || c.mtime !== mtime) {
      const raw = fs.readFileSync(file);
      c = { mtime, raw, gzip: zlib.gzipSync(raw, { level: 9 }), etag: `"${crypto.createHash('sha1').update(raw).digest('hex')}"` };
      packed.set(file, c);
    }
    return c;
  };
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    let file = path.resolve(root, '.' + decodeURIComponent(url.pathname));
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    const { raw, gzip, etag } = cached(file);
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: etag };
    stats.requests++;
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    let body = raw;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = gzip;
      headers['Content-Encoding'] = 'gzip';
    }
    stats.bytes += body.length;
    res.writeHead(200, headers).end(body);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url, stats,
    stop: () => new Promise((ok) => { server.closeAllConnections(); server.close(ok); }),
  };
}

export function chromiumPath() {
  if (process.env.OF_CHROMIUM) return process.env.OF_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':').concat(['/usr/bin'])) {
    const p = path.join(dir, 'chromium');
    if (fs.existsSync(p)) return p;
  }
  throw new Error('no chromium on PATH (Debian package chromium); set OF_CHROMIUM');
}

const ARGS = ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-quic'];

// A phone: portrait viewport, touch, device pixel ratio. The profile folder keeps IndexedDB and
// the service worker between launches.
export async function launchPhone(profileDir, { width = 360, height = 640, scale = 2 } = {}) {
  const context = await chromium.launchPersistentContext(profileDir, {
    executablePath: chromiumPath(), headless: true, args: ARGS,
    viewport: { width, height }, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
  });
  return context;
}

export function freshProfile(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `of-web-${name}-`));
}

// Records uncaught page errors (and console errors) of a page.
export function watchErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(`pageerror: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  return errors;
}

export async function status(page) {
  return page.evaluate(() => (window.Module && Module.ofStatus ? { ...Module.ofStatus } : {}));
}

export async function waitFor(page, what, test, timeout = 60000) {
  const end = Date.now() + timeout;
  let last = {};
  while (Date.now() < end) {
    last = await status(page);
    if (test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(last)}`);
}

export async function waitFrames(page, n) {
  const start = (await status(page)).frame ?? 0;
  return waitFor(page, `${n} frames`, (s) => s.frame >= start + n);
}

// Where a point of the game's 1080 x 1920 screen is on the page (the canvas is the 9:16 screen).
export async function pagePoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + (x / 1080) * box.width, y: box.y + (y / 1920) * box.height };
}

// Touches through the DevTools protocol: real touchStart/touchMove/touchEnd, which SDL gets as fingers.
export async function touchSession(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return {
    async down(x, y, id = 0) { const p = await pagePoint(page, x, y); await send('touchStart', [{ ...p, id }]); },
    async move(x, y, id = 0) { const p = await pagePoint(page, x, y); await send('touchMove', [{ ...p, id }]); },
    async up() { await send('touchEnd', []); },
    send,
  };
}

export async function tap(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// The canvas's pixels as RGBA at its drawing-buffer size.
export async function canvasPixels(page) {
  const px = await page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const c = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = c.width;
      copy.height = c.height;
      const g = copy.getContext('2d');
      g.drawImage(c, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height);
      let bin = '';
      for (let i = 0; i < d.data.length; i += 0x8000) bin += String.fromCharCode.apply(null, d.data.subarray(i, i + 0x8000));
      resolve({ width: d.width, height: d.height, data: btoa(bin) });
    });
  }));
  return { width: px.width, height: px.height, data: Buffer.from(px.data, 'base64') };
}

// The colour at a point of the game's screen, from canvasPixels().
export function colourAt(px, x, y) {
  const i = (Math.floor((y / 1920) * px.height) * px.width + Math.floor((x / 1080) * px.width)) * 4;
  return { r: px.data[i], g: px.data[i + 1], b: px.data[i + 2] };
}

export function distinctColours(px) {
  const seen = new Set();
  for (let i = 0; i < px.data.length; i += 4) seen.add((px.data[i] << 16) | (px.data[i + 1] << 8) | px.data[i + 2]);
  return seen.size;
}

export async function readStore(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/saves/store.json'))).values;
    } catch (e) {
      return null;
    }
  });
}

export function replayFrames(scenesDir, name) {
  return JSON.parse(fs.readFileSync(path.join(scenesDir, 'replays', `${name}.json`), 'utf8')).frames;
}
