// How much WebAssembly Chromium compiles before the game's first frame: Chromium compiles each
// function on its first call, on the main thread, so every byte of code run before the first frame
// is compiled before it too. A trace (category v8.wasm) from navigation to the first frame in
// headless Chromium at 540 x 960, fresh profile, names each function compiled; their sizes are read
// from the module's code section. Prints the count, the bytes and the largest functions.
//   node web/tests/first-frame-code.mjs [DIR]   (default build/web; OF_CODE_TOP, default 25)
// Function names need a module linked with --profiling-funcs (see docs/performance.md); without
// them the functions are shown by index.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { freshProfile, launchPhone, serve } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dir = process.argv[2] || process.env.OF_WEB_OUT || path.resolve(here, '../../build/web');
const top = Number(process.env.OF_CODE_TOP || 25);
const wasmFile = fs.readdirSync(dir).find((f) => f.endsWith('.wasm'));
if (!wasmFile) throw new Error(`no .wasm in ${dir}`);

// The module's functions: body size by function index (imports first), names from the name section.
function readModule(bytes) {
  let at = 0;
  const u32 = () => {
    let v = 0, shift = 0, b;
    do { b = bytes[at++]; v += (b & 0x7f) * 2 ** shift; shift += 7; } while (b & 0x80);
    return v;
  };
  const str = () => { const n = u32(); const s = Buffer.from(bytes.subarray(at, at + n)).toString('utf8'); at += n; return s; };
  at = 8;
  let imported = 0;
  const sizes = [];
  const names = new Map();
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = u32();
    const end = at + size;
    if (id === 2) {
      for (let n = u32(), i = 0; i < n; i++) {
        str(); str();
        const kind = bytes[at++];
        if (kind === 0) { u32(); imported++; }
        else if (kind === 1) { at++; const f = bytes[at++]; u32(); if (f & 1) u32(); }
        else if (kind === 2) { const f = bytes[at++]; u32(); if (f & 1) u32(); }
        else if (kind === 3) { at += 2; }
        else if (kind === 4) { at++; u32(); }
      }
    } else if (id === 10) {
      for (let n = u32(), i = 0; i < n; i++) { const s = u32(); sizes.push(s); at += s; }
    } else if (id === 0 && str() === 'name') {
      while (at < end) {
        const sub = bytes[at++];
        const subSize = u32();
        const subEnd = at + subSize;
        if (sub === 1) for (let n = u32(), i = 0; i < n; i++) { const idx = u32(); names.set(idx, str()); }
        at = subEnd;
      }
    }
    at = end;
  }
  return { imported, sizes, names };
}

const mod = readModule(new Uint8Array(fs.readFileSync(path.join(dir, wasmFile))));
const server = await serve(dir);
const context = await launchPhone(freshProfile('code'), { width: 540, height: 960, scale: 1 });
const events = [];
try {
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const done = new Promise((ok) => cdp.once('Tracing.tracingComplete', ok));
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: ['v8.wasm', 'disabled-by-default-v8.wasm.detailed'] }, transferMode: 'ReportEvents' });
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.ofStatus && Module.ofStatus.firstFrameAt, null, { timeout: 60000, polling: 10 });
  await cdp.send('Tracing.end');
  await done;
} finally {
  await context.close();
  await server.stop();
}

// Lazy compiles are traced with the function's index; only those up to the first frame count. The
// first frame is drawn in the animation frame that sets firstFrameAt, so the trace stops just after.
const compiled = new Map();
let ms = 0;
for (const e of events) {
  if (!/lazy/i.test(e.name)) continue;
  const idx = e.args && (e.args.func_index ?? e.args.funcIndex ?? (e.args.data && e.args.data.funcIndex));
  if (idx === undefined) continue;
  if (e.ph === 'X' && e.dur) ms += e.dur / 1000;
  compiled.set(idx, (mod.sizes[idx - mod.imported] || 0));
}
if (!compiled.size) {
  const kinds = [...new Set(events.map((e) => e.name))].slice(0, 40);
  console.log('no lazy compiles in the trace; event names seen:', kinds.join(', '));
  process.exit(1);
}
const total = [...compiled.values()].reduce((a, b) => a + b, 0);
const all = mod.sizes.reduce((a, b) => a + b, 0);
console.log(`${dir}/${wasmFile}: ${compiled.size} of ${mod.sizes.length} functions compiled before the first frame, ` +
  `${(total / 1024).toFixed(0)} KB of ${(all / 1024).toFixed(0)} KB of code${ms ? `, ${ms.toFixed(1)} ms traced` : ''}`);
for (const [idx, size] of [...compiled].sort((a, b) => b[1] - a[1]).slice(0, top)) {
  console.log(`  ${String(size).padStart(7)}  ${mod.names.get(idx) || `function ${idx}`}`);
}
