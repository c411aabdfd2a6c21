// Figures for the web page, in one sitting: the engine's statements per second in Chromium
// (the page's own fast run with its slices, and the engine alone) against zumlo-cli natively,
// the page's first paint and its readiness, and its download size compressed (gzip).
// Usage (after scripts/web.sh --build-only and a native build): npm run bench

import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { runEnded, startHarness, typeLine, webDir, zumloCli } from './harness.mjs';

const PROGRAM = (n) => `rychlo opakuj ${n} krat opakuj 10000 krat vlavo *opakuj *opakuj`;
const N = 2000; // 20 M turns

function nativeSeconds(n) {
  const t0 = performance.now();
  execFileSync(zumloCli(), ['run', '--lang', 'sk', '-e', PROGRAM(n)], { stdio: 'ignore' });
  return (performance.now() - t0) / 1000;
}

const harness = await startHarness();
try {
  // First paint and readiness of a fresh page.
  const page = await harness.open('sk');
  const timing = await page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0] ?? performance.getEntriesByName('first-paint')[0];
    return { paint: paint?.startTime ?? NaN, now: performance.now() };
  });

  // The page's own fast run: typed, sliced, with the browser let through.
  await typeLine(page, PROGRAM(1));
  await runEnded(page);
  const pageRun = await page.evaluate(async (line) => {
    const e = window.zumlo.engine;
    const passes = e.passes();
    const t0 = performance.now();
    const input = document.getElementById('input');
    input.value = line;
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    while (e.running() || e.fastPending()) await new Promise((r) => setTimeout(r, 5));
    return { passes: e.passes() - passes, ms: performance.now() - t0 };
  }, PROGRAM(N));

  // The engine alone, its slices one after another without the browser between them.
  const engineRun = await page.evaluate((line) => {
    const e = window.zumlo.engine;
    const passes = e.passes();
    const t0 = performance.now();
    e.typeLine(line);
    let slices = 0;
    while (e.fastPending() || e.timerRunning()) { e.tick(); ++slices; }
    return { passes: e.passes() - passes, ms: performance.now() - t0, slices };
  }, PROGRAM(N));
  await page.context().close();

  const native = nativeSeconds(N) - nativeSeconds(1);
  const rate = (passes, seconds) => (passes / seconds / 1e6).toFixed(1);
  console.log(`statements in the run: ${engineRun.passes}`);
  console.log(`native (zumlo-cli run, start-up taken off): ${rate(engineRun.passes, native)} M statements/s`);
  console.log(`Chromium, the engine alone (${engineRun.slices} slices): ${rate(engineRun.passes, engineRun.ms / 1000)} M statements/s`);
  console.log(`Chromium, the page's run (slices between the browser's events): ${rate(pageRun.passes, pageRun.ms / 1000)} M statements/s`);
  console.log(`the engine in Chromium against native: ${(native / (engineRun.ms / 1000)).toFixed(2)}`);
  console.log(`first paint: ${timing.paint.toFixed(0)} ms; engine ready and room drawn by: ${timing.now.toFixed(0)} ms`);

  // The download: every file of web/dist/, compressed as a server would send it.
  let raw = 0;
  let gzip = 0;
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const file = path.join(dir, name);
      if (statSync(file).isDirectory()) walk(file);
      else {
        const bytes = readFileSync(file);
        raw += bytes.length;
        gzip += gzipSync(bytes, { level: 9 }).length;
      }
    }
  };
  walk(path.join(webDir, 'dist'));
  console.log(`download: ${(raw / 1024).toFixed(0)} KiB, ${(gzip / 1024).toFixed(0)} KiB compressed (gzip)`);
} finally {
  await harness.close();
}
