// Whether two builds draw the same pictures: the canvas read in the task that drew frame N (a
// replay plays frame-exact, so its frames are the same from run to run), for each case, in each
// build, compared pixel by pixel. Saves the pictures as OUT-CASE-A.png and OUT-CASE-B.png.
//   node web/tests/same-pictures.mjs DIR_A DIR_B [OUT]
// Exits non-zero when a picture differs.
import fs from 'node:fs';
import { freshProfile, launchPhone, serve } from './harness.mjs';

const [dirA, dirB, out = '/tmp/of-pictures'] = process.argv.slice(2);
if (!dirB) {
  console.error('usage: node web/tests/same-pictures.mjs DIR_A DIR_B [OUT]');
  process.exit(2);
}
const CASES = [
  ['menu-first', '', 0],
  ['menu-replay', '?input=replays/MW1.json', 300],
  ['select', '?scene=SelectMW&input=replays/MW1.json', 30],
  ['mw1', '?scene=MW1&input=replays/MW1.json', 150],
  ['mw1-complete', '?scene=MW1&input=replays/MW1.json', 260],
  ['endless', '?scene=Endless&input=replays/Endless.json', 300],
  ['endless-over', '?scene=Endless&input=replays/Endless.json', 1000],
  ['tutorial', '?scene=Tutorial&input=replays/Tutorial.json', 200],
  ['training', '?scene=Level2&input=replays/Level2.json', 200],
];

// Reads the canvas when the game reports frame `want` (reported after the frame's present).
function reader(want) {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return module; },
    set(m) {
      module = m;
      let frame;
      const st = { savesStarted: 0, savesDone: 0, saveErrors: 0 };
      Object.defineProperty(st, 'frame', {
        enumerable: true,
        get() { return frame; },
        set(f) {
          frame = f;
          if (f !== want) return;
          const c = document.getElementById('canvas');
          const copy = document.createElement('canvas');
          copy.width = c.width;
          copy.height = c.height;
          const g = copy.getContext('2d');
          g.drawImage(c, 0, 0);
          window.__ofPicture = { png: copy.toDataURL('image/png'), pixels: Array.from(g.getImageData(0, 0, c.width, c.height).data) };
        },
      });
      m.ofStatus = st;
    },
  });
}

async function picture(server, query, frame) {
  const context = await launchPhone(freshProfile('pictures'), { width: 540, height: 960, scale: 1 });
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(reader, frame);
    await page.goto(server.url + query);
    await page.waitForFunction(() => window.__ofPicture, null, { timeout: 120000, polling: 50 });
    return await page.evaluate(() => window.__ofPicture);
  } finally {
    await context.close();
  }
}

const a = await serve(dirA), b = await serve(dirB);
let differing = 0;
try {
  for (const [name, query, frame] of CASES) {
    const pa = await picture(a, query, frame), pb = await picture(b, query, frame);
    fs.writeFileSync(`${out}-${name}-A.png`, Buffer.from(pa.png.split(',')[1], 'base64'));
    fs.writeFileSync(`${out}-${name}-B.png`, Buffer.from(pb.png.split(',')[1], 'base64'));
    let diff = 0;
    for (let i = 0; i < pa.pixels.length; i += 4) {
      if (pa.pixels[i] !== pb.pixels[i] || pa.pixels[i + 1] !== pb.pixels[i + 1] || pa.pixels[i + 2] !== pb.pixels[i + 2]) diff++;
    }
    if (pa.pixels.length !== pb.pixels.length) diff = -1;
    if (diff) differing++;
    console.log(`${name.padEnd(14)} frame ${String(frame).padStart(4)}: ${diff === 0 ? 'the same' : diff < 0 ? 'sizes differ' : `${diff} pixels differ`}`);
  }
} finally {
  await a.stop();
  await b.stop();
}
process.exit(differing ? 1 : 0);
