// Two builds of the page, their start-up in turn with the plain page (the
// floor of startup.mjs), in one run: for a change whose start-up cost a noisy
// machine would hide between runs.
//   node bench/web/compare_startup.mjs OLD_PAGE NEW_PAGE [RUNS]
import { pathToFileURL } from 'node:url';
import path from 'node:path';
import fs from 'node:fs';
import os from 'node:os';
import { launch } from '../../tests/web/engines.mjs';
import { floorPage, measureStartup } from './startup.mjs';

const [before, after, runs = '30'] = process.argv.slice(2);
if (!before || !after) throw new Error('usage: compare_startup.mjs OLD_PAGE NEW_PAGE [RUNS]');
const floor = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'rc-floor-')), 'floor.html');
fs.writeFileSync(floor, floorPage(path.resolve(after)));
const urls = { before: pathToFileURL(path.resolve(before)).href, after: pathToFileURL(path.resolve(after)).href,
               floor: pathToFileURL(floor).href };
const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const browser = await launch();
try {
  const times = { before: [], after: [], floor: [] };
  for (const side in urls) await measureStartup(browser, urls[side]);  // warm
  for (let run = 0; run < Number(runs); ++run)
    for (const side of run % 2 ? ['floor', 'after', 'before'] : ['before', 'after', 'floor'])
      times[side].push(await measureStartup(browser, urls[side]));
  const at = (side, key) => median(times[side].map((t) => t[key]));
  const floorMs = at('floor', 'ready');
  for (const side of ['before', 'after'])
    console.log(`${side}: shown ${at(side, 'shown').toFixed(1)} ms, ready ${at(side, 'ready').toFixed(1)} ms, ratio ${(at(side, 'ready') / floorMs).toFixed(2)}`);
  console.log(`floor: ${floorMs.toFixed(1)} ms over ${runs} rounds`);
} finally {
  await browser.close();
}
