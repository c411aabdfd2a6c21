// The page on a high-DPI screen: the room's canvas has the screen's pixels, the picture is
// zumlo-cli render's at that ratio, the wheel and drags still count CSS pixels, and show-task's
// picture is as sharp.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { differencesFromPng, runEnded, startHarness, typeLine, zumloCli } from './harness.mjs';

let harness;
before(async () => { harness = await startHarness(); });
after(async () => { await harness?.close(); });

const LINE = 'presun 5 5 opakuj 4 krat poloz vlavo *opakuj oznac';

async function openAt(ratio) {
  const context = await harness.browser.newContext({ viewport: { width: 1100, height: 700 }, deviceScaleFactor: ratio });
  return harness.openIn(context, 'sk');
}

function sizes(page, id = 'room') {
  return page.evaluate((id) => {
    const c = document.getElementById(id);
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  }, id);
}

test('at a ratio of 2 the canvas has twice the pixels each way and zumlo-cli render --ratio 2 is its picture', async () => {
  const page = await openAt(2);
  await typeLine(page, LINE);
  await runEnded(page);
  const s = await sizes(page);
  assert.ok(s.cssWidth > 300 && s.cssHeight > 200, `canvas ${s.cssWidth}x${s.cssHeight}`);
  assert.deepEqual([s.width, s.height], [s.cssWidth * 2, s.cssHeight * 2]);
  const out = path.join(mkdtempSync(path.join(tmpdir(), 'zumlo-web-')), 'room.png');
  execFileSync(zumloCli(), ['render', '--lang', 'sk', '-e', LINE, '--size', `${s.cssWidth}x${s.cssHeight}`, '--ratio', '2', '-o', out]);
  assert.equal(await differencesFromPng(page, 'room', readFileSync(out)), '');
  await page.context().close();
});

test('at a ratio of 2 a drag moves the room by CSS pixels and the wheel zooms by steps', async () => {
  const page = await openAt(2);
  const room = page.locator('#room');
  const box = await room.boundingBox();
  const before = await page.evaluate(() => [window.zumlo.engine.originX(), window.zumlo.engine.originY(), window.zumlo.engine.zoom()]);
  await page.mouse.move(box.x + 200, box.y + 200);
  // (Chromium's emulated ratio gives the page half the wheel's pixels: two turns make a notch.)
  await page.mouse.wheel(0, -100);
  await page.mouse.wheel(0, -100);
  await page.waitForFunction((zoom) => window.zumlo.engine.zoom() === zoom + 1, before[2]);
  await page.mouse.down();
  await page.mouse.move(box.x + 240, box.y + 170, { steps: 4 });
  await page.mouse.up();
  const afterwards = await page.evaluate(() => [window.zumlo.engine.originX(), window.zumlo.engine.originY(), window.zumlo.engine.zoom()]);
  assert.deepEqual(afterwards.slice(0, 2), [before[0] + 40, before[1] - 30]);
  assert.equal(afterwards[2], before[2] + 1);
  await page.context().close();
});

test("at a ratio of 2 the show-task picture has twice the pixels of its CSS size, the room's", async () => {
  const page = await openAt(2);
  await page.locator('#show-task').click();
  await page.locator('#request').waitFor();
  const room = await sizes(page);
  const request = await sizes(page, 'request-room');
  assert.deepEqual([request.width, request.height], [request.cssWidth * 2, request.cssHeight * 2]);
  assert.deepEqual([request.cssWidth, request.cssHeight], [room.cssWidth, room.cssHeight]);
  await page.context().close();
});

// (A new ratio while the page is open, as browser zoom or another screen gives, is not tested
// here: Chromium's emulated ratio tells the page's media queries nothing. The watch is tested in
// hidpi.test.ts.)
