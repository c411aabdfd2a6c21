// The page in a real browser: the room's pixels against zumlo-cli's picture, a slow run paused,
// stepped, stepped back and continued, a project's second task, Esc on a runaway program and
// the page in Slovak.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { canvasDigest, canvasHasColour, commandLine, differencesFromPng, runEnded, startHarness, typeLine, webDir, zumloCli } from './harness.mjs';

let harness;
before(async () => { harness = await startHarness(); });
after(async () => { await harness?.close(); });

const LINE = 'presun 5 5 opakuj 4 krat poloz vlavo *opakuj';

test('the room after a typed line has the pixels of zumlo-cli render at the same size', async () => {
  const page = await harness.open('sk');
  await typeLine(page, LINE);
  await runEnded(page);
  const shown = await canvasDigest(page);
  assert.ok(shown.width > 300 && shown.height > 200, `canvas ${shown.width}x${shown.height}`);
  const out = path.join(mkdtempSync(path.join(tmpdir(), 'zumlo-web-')), 'room.png');
  execFileSync(zumloCli(), ['render', '--lang', 'sk', '-e', LINE, '--size', `${shown.width}x${shown.height}`, '-o', out]);
  assert.equal(await differencesFromPng(page, 'room', readFileSync(out)), '');
  await page.context().close();
});

test('a slow run paused, stepped, stepped back and continued ends in the room of a fast run', async () => {
  const program = 'opakuj 6 krat poloz krok vlavo oznac *opakuj';
  const fast = await harness.open('sk');
  await typeLine(fast, `rychlo ${program}`);
  await runEnded(fast);
  const expected = await canvasDigest(fast);
  const words = await fast.evaluate(() => window.zumlo.engine.roomWords().join(' '));
  await fast.context().close();

  const page = await harness.open('sk');
  // Slowest speed, so that the pause comes early in the run.
  await page.evaluate(() => window.zumlo.engine.setInterval(100));
  await typeLine(page, program);
  await page.getByRole('button', { name: 'Pozastav' }).click();
  const debug = page.getByRole('dialog', { name: 'Ladenie' });
  await debug.waitFor();
  const step = debug.getByRole('button', { name: 'Ďalší príkaz' });
  await step.click();
  await step.click();
  await step.click();
  const litBefore = await page.locator('#history mark').textContent();
  assert.ok(litBefore.length > 0, 'the next statement is lit in the history');
  const back = debug.getByRole('button', { name: 'Späť' });
  assert.equal(await back.isEnabled(), true);
  await back.click();
  await back.click();
  await debug.getByRole('button', { name: 'Pokračuj' }).click();
  await runEnded(page);
  assert.deepEqual(await canvasDigest(page), expected);
  assert.equal(await page.evaluate(() => window.zumlo.engine.roomWords().join(' ')), words);
  await page.context().close();
});

test('a project opens, its second task is chosen, shown and saved', async () => {
  const page = await harness.open('sk');
  await page.setInputFiles('#file', path.join(webDir, 'e2e', 'two_tasks.zpf'));
  const list = page.locator('#task-list');
  await page.waitForFunction(() => document.getElementById('task-list').options.length === 2);
  await list.selectOption({ index: 1 });
  assert.match(await page.locator('#description').inputValue(), /Postav schody/);
  await typeLine(page, 'krok poloz');
  await runEnded(page);
  await page.getByRole('button', { name: 'Zobraz zadanie' }).click();
  const dialog = page.locator('#request');
  await dialog.waitFor();
  // The differences the show-task window counts are those zumlo-cli --check lists.
  let listed = '';
  try {
    execFileSync(zumloCli(), ['run', path.join(webDir, 'e2e', 'two_tasks.zpf'), '--lang', 'sk', '--task', '2',
                              '-e', 'krok poloz', '--check'], { encoding: 'utf8' });
  } catch (e) {
    listed = e.stdout;
  }
  // The typed line as the history shows it, then one line per difference.
  const differences = listed.split('\n').slice(1).filter((l) => l.trim() !== '').length;
  assert.ok(differences > 0);
  assert.equal(await page.locator('#request-count').textContent(), `Počet rozdielov: ${differences}`);
  assert.ok(await canvasHasColour(page, 'request-room', [255, 0, 255]), 'the differences are outlined in magenta');
  await page.locator('#request button').click();

  // Saving downloads the file zumlo-cli writes after the same lines, byte for byte.
  const download = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Uložiť projekt' }).click();
  const saved = await download;
  assert.equal(saved.suggestedFilename(), 'two_tasks.zpf');
  const dir = mkdtempSync(path.join(tmpdir(), 'zumlo-web-'));
  await saved.saveAs(path.join(dir, 'page.zpf'));
  try {
    execFileSync(zumloCli(), ['run', path.join(webDir, 'e2e', 'two_tasks.zpf'), '--lang', 'sk', '--task', '2',
                              '-e', 'krok poloz', '--save', path.join(dir, 'cli.zpf')], { stdio: 'ignore' });
  } catch {
    // a failed line still saves
  }
  assert.deepEqual(readFileSync(path.join(dir, 'page.zpf')), readFileSync(path.join(dir, 'cli.zpf')));

  // The first task solved: said in the history and marked in the list.
  await list.selectOption({ index: 0 });
  await typeLine(page, 'rychlo presun 2 3 vlavo vlavo vlavo poloz vlavo vlavo');
  await runEnded(page);
  const solved = await page.evaluate(() => window.zumlo.engine.text('LTaskSolved'));
  assert.ok((await page.locator('#history').textContent()).includes(solved));
  assert.equal(await page.locator('#task-list option').first().textContent(), 'Veza \u2713');
  await page.context().close();
});

test('a page closed and opened again offers the project as it was, and forgets it when declined', async () => {
  const first = await harness.open('sk');
  const context = first.context();
  await first.setInputFiles('#file', path.join(webDir, 'e2e', 'two_tasks.zpf'));
  await first.waitForFunction(() => document.getElementById('task-list').options.length === 2);
  await first.locator('#task-list').selectOption({ index: 1 });
  await typeLine(first, 'krok poloz krok');
  await runEnded(first);
  const words = await first.evaluate(() => window.zumlo.engine.roomWords().join(' '));
  const saved = await first.evaluate(() => Array.from(window.zumlo.engine.saveProject()));
  // What the page keeps is written in the background.
  await first.evaluate(() => window.zumlo.page.written());
  await first.close();

  const again = await harness.openIn(context, 'sk');
  const restore = again.locator('#restore');
  await restore.waitFor();
  assert.match(await again.locator('#restore-text').textContent(), /two_tasks\.zpf/);
  await restore.getByRole('button', { name: 'Áno' }).click();
  await again.waitForSelector('body[data-restored="true"]');
  assert.equal(await again.evaluate(() => window.zumlo.engine.roomWords().join(' ')), words);
  assert.deepEqual(await again.evaluate(() => Array.from(window.zumlo.engine.saveProject())), saved);
  assert.equal(await again.locator('#caption').textContent(), 'two_tasks.zpf');
  await again.close();

  const declined = await harness.openIn(context, 'sk');
  await declined.locator('#restore').waitFor();
  await declined.locator('#restore').getByRole('button', { name: 'Nie' }).click();
  await declined.waitForSelector('body[data-restored="true"]');
  await declined.close();
  const fresh = await harness.openIn(context, 'sk');
  await fresh.waitForSelector('body[data-restored="true"]');
  assert.equal(await fresh.locator('#restore').isVisible(), false);
  await context.close();
});

test('the wheel zooms the room, a drag moves it and a dropped project file opens', async () => {
  const page = await harness.open('sk');
  const room = page.locator('#room');
  const box = await room.boundingBox();
  const state = () => page.evaluate(() => {
    const e = window.zumlo.engine;
    return { zoom: e.zoom(), x: e.originX(), y: e.originY(), frame: e.frame() };
  });
  const start = await state();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.wheel(0, -100);
  await page.waitForFunction((zoom) => window.zumlo.engine.zoom() === zoom + 1, start.zoom);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2 + 40, box.y + box.height / 2 + 25, { steps: 4 });
  await page.mouse.up();
  const moved = await state();
  assert.deepEqual([moved.x, moved.y], [start.x + 40, start.y + 25]);
  assert.ok(moved.frame > start.frame);

  const bytes = readFileSync(path.join(webDir, 'e2e', 'two_tasks.zpf')).toString('base64');
  await page.evaluate((b64) => {
    const file = new File([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], 'dropped.zpf');
    const data = new DataTransfer();
    data.items.add(file);
    document.getElementById('room').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, bytes);
  await page.waitForFunction(() => document.getElementById('task-list').options.length === 2);
  assert.equal(await page.locator('#caption').textContent(), 'dropped.zpf');
  await page.context().close();
});

test('the settings resize the room, move it, zoom it and set the climb limit and the speed', async () => {
  const page = await harness.open('sk');
  const e = (f) => page.evaluate(f);
  await page.getByRole('button', { name: 'Nastavenia' }).click();
  const dialog = page.getByRole('dialog', { name: 'Nastavenia' });
  await dialog.getByLabel('Dĺžka').fill('8');
  await dialog.getByLabel('Šírka').fill('6');
  await dialog.getByLabel('Výška').fill('5');
  await dialog.getByLabel('Počet tehál, na ktoré vie Zumlo vykročiť').fill('');
  await dialog.getByRole('button', { name: 'Nastaviť' }).click();
  assert.equal(await page.locator('#settings-note').textContent(),
               await page.evaluate(() => window.zumlo.engine.text('LLimitsEmpty')));
  await dialog.getByLabel('Počet tehál, na ktoré vie Zumlo vykročiť').fill('3');
  await dialog.getByLabel('Rýchlosť Zumla').fill('1');
  const x = await e(() => window.zumlo.engine.originX());
  await dialog.getByRole('button', { name: 'Posunúť miestnosť doprava' }).click();
  await dialog.getByRole('button', { name: 'Nastaviť' }).click();
  assert.equal(await dialog.isVisible(), false);
  assert.deepEqual(await e(() => {
    const z = window.zumlo.engine;
    return [z.roomX(), z.roomY(), z.roomH(), z.climbLimit(), z.interval(), z.originX()];
  }), [8, 6, 5, 3, 100, x + 10]);
  const name = await page.evaluate(() => window.zumlo.engine.text('LRoomWordsName').replace('%1', '8').replace('%2', '6').replace('%3', '5'));
  assert.ok((await page.locator('#room-words').textContent()).includes(name));
  await page.context().close();
});

test('Esc stops a runaway program, fast or slow, F8 pauses it, and the page answers meanwhile', async () => {
  const page = await harness.open('sk');
  for (const line of ['rychlo opakuj 2000000000 krat vlavo *opakuj', 'opakuj 2000000000 krat vlavo *opakuj']) {
    await typeLine(page, line);
    await page.waitForFunction(() => window.zumlo.engine.running());
    await page.waitForTimeout(300);
    // The page still answers: its script runs between the slices of the run.
    assert.equal(await page.evaluate(() => 1 + 1), 2);
    await page.keyboard.press('Escape');
    await runEnded(page, 5000);
    assert.equal(await commandLine(page).isEnabled(), true);
  }
  // F8 pauses; Esc then continues, as closing the debug window does, and Esc again stops.
  await typeLine(page, 'rychlo opakuj 2000000000 krat vlavo *opakuj');
  await page.waitForFunction(() => window.zumlo.engine.stopWindowVisible());
  await page.keyboard.press('F8');
  await page.locator('#debug-panel').waitFor();
  await page.keyboard.press('Escape');
  await page.locator('#stop-panel').waitFor();
  assert.equal(await page.locator('#debug-panel').isVisible(), false);
  await page.keyboard.press('Escape');
  await runEnded(page, 5000);
  await page.context().close();
});

test('every control has a name and the keyboard reaches the input line', async () => {
  const page = await harness.open('en');
  const unnamed = await page.evaluate(() => {
    const controls = [...document.querySelectorAll('button, input:not([type=file]), select, textarea, canvas')];
    return controls.filter((c) => c.offsetParent !== null || c.closest('dialog[open]'))
      .filter((c) => !(c.getAttribute('aria-label') || c.labels?.length || c.textContent.trim() || c.title))
      .map((c) => c.id || c.outerHTML.slice(0, 60));
  });
  assert.deepEqual(unnamed, []);
  const snapshot = await page.locator('body').ariaSnapshot();
  for (const name of ['Open project', 'Save project', 'Settings', 'Show task', 'Refresh task', 'Command line', 'Tasks'])
    assert.ok(snapshot.includes(name), `${name} in the accessibility tree`);
  // From the top of the page, Tab reaches the input line and Enter runs what is typed there.
  await page.locator('#open').focus();
  for (let i = 0; i < 12 && !(await page.evaluate(() => document.activeElement?.id === 'input')); ++i)
    await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'input');
  await page.keyboard.type('step');
  await page.keyboard.press('Enter');
  await runEnded(page);
  assert.match(await page.locator('#history').textContent(), /step/);
  await page.context().close();
});

test('the page speaks Slovak or English, with the texts of the core', async () => {
  const page = await harness.open('sk');
  assert.equal(await page.locator('html').getAttribute('lang'), 'sk');
  for (const name of ['Otvoriť projekt', 'Zobraz zadanie', 'Obnov zadanie'])
    await page.getByRole('button', { name }).waitFor();
  await typeLine(page, 'krok');
  await runEnded(page);
  // The room in words for screen readers follows the room, in the page's language.
  assert.match(await page.locator('#room-words').textContent(), /Zumlo stojí na políčku \(1, 0\)/);
  await typeLine(page, 'skoc');
  await page.locator('#message').waitFor();
  assert.match(await page.locator('#message-text').textContent(), /skoc/);
  assert.match(await page.locator('#history').textContent(), /!!! .*skoc.* !!!/);
  await page.locator('#message button').click();
  await page.selectOption('#language', 'en');
  assert.equal(await page.locator('html').getAttribute('lang'), 'en');
  await page.getByRole('button', { name: 'Show task' }).waitFor();
  assert.match(await page.locator('#room-words').textContent(), /Zumlo stands on cell \(1, 0\)/);
  await typeLine(page, 'step');
  await runEnded(page);
  await commandLine(page).press('ArrowUp');
  assert.equal(await commandLine(page).inputValue(), 'step');
  await commandLine(page).press('ArrowUp');
  assert.equal(await commandLine(page).inputValue(), 'skoc');
  await page.context().close();
});
