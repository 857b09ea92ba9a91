// Where the browser's first frame goes: a DevTools CPU profile (sampled every 0.1 ms) from
// navigation to the game's first drawn frame, in headless Chromium at 540 x 960, fresh profile.
// Prints the functions with the most time in them (inclusive) and on their own (self).
//   node web/tests/first-frame-profile.mjs [DIR]   (default build/web)
// Function names need a module linked with --profiling-funcs (see docs/performance.md).
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { freshProfile, launchPhone, serve } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dir = process.argv[2] || process.env.OF_WEB_OUT || path.resolve(here, '../../build/web');
const top = Number(process.env.OF_PROFILE_TOP || 40);

const server = await serve(dir);
const context = await launchPhone(freshProfile('profile'), { width: 540, height: 960, scale: 1 });
try {
  const page = context.pages()[0] || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  await cdp.send('Profiler.start');
  await page.goto(server.url);
  const firstFrame = await (await page.waitForFunction(() => window.Module && Module.ofStatus && Module.ofStatus.firstFrameAt,
    null, { timeout: 60000, polling: 10 })).jsonValue();
  const { profile } = await cdp.send('Profiler.stop');

  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const selfMs = new Map();
  for (let i = 0; i < profile.samples.length; i++) {
    const id = profile.samples[i];
    selfMs.set(id, (selfMs.get(id) || 0) + (profile.timeDeltas[i] || 0) / 1000);
  }
  // When each of a few stages was first seen on the stack, from the start of the profile.
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const firstSeen = new Map();
  let at = 0;
  for (let i = 0; i < profile.samples.length; i++) {
    at += (profile.timeDeltas[i] || 0) / 1000;
    for (let id = profile.samples[i]; id !== undefined; id = parent.get(id)) {
      const f = byId.get(id).callFrame.functionName;
      if (f && !firstSeen.has(f)) firstSeen.set(f, at);
    }
  }
  const name = (n) => n.callFrame.functionName || `(${n.callFrame.url.split('/').pop() || 'program'})`;
  const inclusive = new Map(), self = new Map();
  // Inclusive time of a name counts each sample once, however deep the name recurs.
  const walk = (n, seen) => {
    let total = selfMs.get(n.id) || 0;
    for (const c of n.children || []) total += walk(byId.get(c), new Set([...seen, name(n)]));
    const k = name(n);
    self.set(k, (self.get(k) || 0) + (selfMs.get(n.id) || 0));
    if (!seen.has(k)) inclusive.set(k, (inclusive.get(k) || 0) + total);
    return total;
  };
  walk(profile.nodes[0], new Set());
  const print = (title, m) => {
    console.log(title);
    for (const [k, v] of [...m].sort((a, b) => b[1] - a[1]).slice(0, top)) console.log(`${v.toFixed(1).padStart(9)} ms  ${k.slice(0, 110)}`);
  };
  console.log(`first frame at ${firstFrame.toFixed(0)} ms after navigation`);
  const stages = ['processPackageData', 'receiveInstance', 'callMain', 'SDL_CreateRenderer', 'of::GameSession::start',
    'of::sdl::SceneRenderer::draw'];
  for (const f of stages) {
    const k = [...firstSeen.keys()].find((n) => n === f || n.startsWith(f + '('));
    console.log(`  ${f.padEnd(32)} first sampled at ${k ? firstSeen.get(k).toFixed(0) + ' ms' : '-'}`);
  }
  print('inclusive:', inclusive);
  print('self:', self);
} finally {
  await context.close();
  await server.stop();
}
