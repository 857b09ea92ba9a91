// When each stage of the page's start-up happens, from navigation, for one or more builds side by
// side: the builds take turns, each run in a fresh profile in headless Chromium at 540 x 960, and
// each mark is printed as its median over the runs. The marks are taken from outside the page (an
// init script wraps Module's hooks and the browser's WebAssembly and IndexedDB calls), so any
// build can be measured as it is, the bare SDL page too.
//   node web/tests/first-frame-marks.mjs DIR [DIR...]      (OF_MARK_RUNS, default 9)
// loader: the loader script has run (its preInit); compile / instantiated: WebAssembly's streaming
// compile asked for and done; files: the data package's files made; main: main is about to start;
// first: the first frame drawn.
import fs from 'node:fs';
import path from 'node:path';
import { freshProfile, launchPhone, serve } from './harness.mjs';

const dirs = process.argv.slice(2);
if (!dirs.length) {
  console.error('usage: node web/tests/first-frame-marks.mjs DIR [DIR...]');
  process.exit(2);
}
const runs = Number(process.env.OF_MARK_RUNS || 9);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function marker() {
  const marks = (window.__ofMarks = {});
  const now = () => performance.now();
  const streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = function (response, imports) {
    marks.compile = marks.compile || now();
    return streaming.call(WebAssembly, response, imports).then((r) => { marks.instantiated = marks.instantiated || now(); return r; });
  };
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return module; },
    set(m) {
      module = m;
      if (!m || m.__ofMarked) return;
      m.__ofMarked = true;
      const ready = m.onRuntimeInitialized;
      m.onRuntimeInitialized = function () { marks.main = now(); if (ready) ready.apply(this, arguments); };
      (m.preInit = m.preInit || []).push(() => { marks.loader = now(); });
      let most = 0;
      m.monitorRunDependencies = (n) => { if (n > most) most = n; if (n === 0 && most > 10) marks.files = now(); };
    },
  });
}

const servers = await Promise.all(dirs.map((d) => serve(d)));
// Each file compressed once ahead, as budgets.mjs does, before any run is timed.
for (const [k, dir] of dirs.entries()) {
  for (const f of fs.readdirSync(dir)) {
    if (fs.statSync(path.join(dir, f)).isFile()) await (await fetch(servers[k].url + f, { headers: { 'accept-encoding': 'gzip' } })).arrayBuffer();
  }
}
const results = dirs.map(() => ({}));
try {
  for (let i = 0; i < runs; i++) {
    for (const [k] of dirs.entries()) {
      const context = await launchPhone(freshProfile('marks'), { width: 540, height: 960, scale: 1 });
      try {
        const page = context.pages()[0] || (await context.newPage());
        await page.addInitScript(marker);
        await page.goto(servers[k].url);
        await page.waitForFunction(() => window.Module && ((Module.ofStatus && Module.ofStatus.firstFrameAt) || Module.firstFrameAt),
          null, { timeout: 60000, polling: 10 });
        const m = await page.evaluate(() => {
          const r = { ...window.__ofMarks, first: (Module.ofStatus && Module.ofStatus.firstFrameAt) || Module.firstFrameAt };
          for (const e of performance.getEntriesByType('resource')) {
            const f = e.name.split('/').pop();
            if (/\.(js|wasm|data)$/.test(f)) r[`${f} downloaded`] = e.responseEnd;
          }
          return r;
        });
        for (const [key, v] of Object.entries(m)) (results[k][key] = results[k][key] || []).push(v);
      } finally {
        await context.close();
      }
    }
  }
} finally {
  for (const s of servers) await s.stop();
}
for (const [k, dir] of dirs.entries()) {
  console.log(`${dir} (medians of ${runs}, ms from navigation)`);
  const rows = Object.entries(results[k]).map(([key, v]) => [key, median(v)]).sort((a, b) => a[1] - b[1]);
  for (const [key, v] of rows) console.log(`  ${key.padEnd(28)} ${v.toFixed(0).padStart(6)}`);
}
