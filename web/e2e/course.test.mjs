// A pupil's day on the page in Slovak: the guides linked, the course opened from the page, a
// three-room task of chapter 3 ("K stene") tried with programs right in the shown room only (a
// hidden room and a visible one told as the window tells them, show-task drawing the visible
// one), then solved by an own command written in the dictionary, with "Task solved." and the
// check mark; the English course and guides,
// reached by the keyboard; and saving back to the opened file
// (the picker answered with a file of the browser's private file system), also after a reload,
// while a course project downloads.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { canvasHasColour, runEnded, startHarness, typeLine, webDir, zumloCli } from './harness.mjs';

let harness;
before(async () => { harness = await startHarness(); });
after(async () => { await harness?.close(); });

const lastHistoryLine = (page) =>
  page.evaluate(() => document.getElementById('history').lastElementChild?.textContent ?? '');

// Show-task's title and count, the dialog closed again.
async function showTask(page) {
  await page.getByRole('button', { name: 'Zobraz zadanie' }).click();
  const dialog = page.locator('#request');
  await dialog.waitFor();
  const shown = {
    title: await page.locator('#request-title').textContent(),
    count: await page.locator('#request-count').textContent(),
    outlined: await canvasHasColour(page, 'request-room', [255, 0, 255]),
    words: await page.locator('#request-room').getAttribute('aria-label'),
  };
  await dialog.getByRole('button', { name: 'Zavrieť' }).click();
  return shown;
}

async function openCourseTask(page, chapter, task) {
  await page.getByRole('button', { name: 'Otvoriť úlohu z kurzu…' }).click();
  const dialog = page.getByRole('dialog', { name: 'Otvoriť úlohu z kurzu' });
  await dialog.waitFor();
  await dialog.getByRole('list', { name: chapter }).getByRole('button', { name: task }).click();
  await page.waitForFunction((task) => {
    const list = document.getElementById('task-list');
    return list.selectedIndex >= 0 && list.options[list.selectedIndex].text === task;
  }, task);
}

test('a pupil opens the course, fails a hidden room and a visible one, and solves the task', async () => {
  const page = await harness.open('sk');
  // Both guides, the Slovak one first, served beside the page.
  const guides = page.getByRole('navigation', { name: 'Príručka' }).getByRole('link');
  assert.deepEqual(await guides.allTextContents(), ['Príručka po slovensky', 'Príručka po anglicky']);
  for (const link of await guides.all()) {
    const response = await page.request.get(new URL(await link.getAttribute('href'), harness.url).href);
    assert.equal(response.status(), 200);
    assert.match(await response.text(), /<html/);
  }

  // The course's chapters in Slovak; one click opens chapter 3 at its first task. The dialog
  // takes the keyboard to its first task.
  await page.getByRole('button', { name: 'Otvoriť úlohu z kurzu…' }).click();
  const dialog = page.getByRole('dialog', { name: 'Otvoriť úlohu z kurzu' });
  await dialog.waitFor();
  assert.equal(await dialog.getByRole('heading', { level: 3 }).count(), 6);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Dva kroky');
  await dialog.getByRole('list', { name: 'Kapitola 3' }).getByRole('button', { name: 'K stene' }).click();
  await page.waitForFunction(() => document.getElementById('caption').textContent === '03-kym.zpf');
  assert.equal(await page.locator('#task-list option').first().textContent(), 'K stene');

  // At most six steps: right here and in room 2, short of the hidden room 3, which is named but
  // not drawn.
  await typeLine(page, 'opakuj 6 krat ak nie je stena tak krok *ak *opakuj oznac');
  await runEnded(page);
  assert.equal(await lastHistoryLine(page), 'Správne tu, ale nie v skrytej miestnosti 3 z 3.');
  assert.ok(!(await page.locator('#history').textContent()).includes('Zadanie je splnené.'));
  assert.equal(await page.locator('#task-list option').first().textContent(), 'K stene');
  let shown = await showTask(page);
  assert.equal(shown.title, 'Zobraz zadanie');
  assert.equal(shown.count, 'Počet rozdielov: 0');

  // Six fixed steps run into the wall of room 2, which show-task then draws.
  await page.getByRole('button', { name: 'Obnov zadanie' }).click();
  await typeLine(page, 'opakuj 6 krat krok *opakuj oznac');
  await runEnded(page);
  assert.equal(await lastHistoryLine(page), 'Správne tu, ale nie v miestnosti 2 z 3.');
  shown = await showTask(page);
  assert.equal(shown.title, 'Miestnosť 2 z 3: požadovaný stav, čo tvoj program urobil inak, je orámované');
  assert.match(shown.count, /^Počet rozdielov: [1-9]/);
  assert.ok(shown.outlined, 'the differences are outlined in magenta');
  assert.ok(shown.words);

  // The loop is right in every room, written as an own command in the dictionary.
  await page.getByRole('button', { name: 'Obnov zadanie' }).click();
  await page.locator('#input').press('F4');
  const dict = page.getByRole('dialog', { name: 'Príkazy Zumla' });
  await dict.waitFor();
  await dict.getByRole('button', { name: 'Nový príkaz' }).click();
  const nameBox = page.locator('#dictionary-name');
  await nameBox.getByRole('textbox', { name: 'Zadaj nové meno príkazu:' }).fill('kstene');
  await nameBox.getByRole('button', { name: 'OK' }).click();
  await page.waitForFunction(() => document.getElementById('dictionary-title').textContent === 'prikaz kstene');
  await page.keyboard.type('kym nie je stena rob krok *kym');
  await page.keyboard.press('Escape');
  await dict.waitFor({ state: 'hidden' });
  await typeLine(page, 'kstene oznac');
  await runEnded(page);
  assert.equal(await lastHistoryLine(page), 'Zadanie je splnené.');
  assert.equal(await page.locator('#task-list option').first().textContent(), 'K stene \u2713');
  assert.equal((await showTask(page)).title, 'Zobraz zadanie');
  await page.context().close();
});

test('a page in English lists the English course and its guide first', async () => {
  const page = await harness.open('en');
  const guides = page.getByRole('navigation', { name: 'Guide' }).getByRole('link');
  assert.deepEqual(await guides.allTextContents(), ['Guide in English', 'Guide in Slovak']);
  assert.equal(await guides.first().getAttribute('href'), 'doc/guide.html');
  // The keyboard alone: the course button, then the first task, which has the focus.
  await page.locator('#course-open').focus();
  await page.keyboard.press('Enter');
  const dialog = page.getByRole('dialog', { name: 'Open a course task' });
  await dialog.waitFor();
  assert.equal(await dialog.getByRole('list', { name: 'Chapter 3' }).getByRole('button').first().textContent(), 'To the wall');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('caption').textContent === '01-first-steps.zpf');
  assert.equal(await page.locator('#task-list option').first().textContent(), 'Two steps');
  await page.context().close();
});

// The project file in the browser's private file system, which the open picker answers with.
async function putPrivateFile(page, name, bytes) {
  await page.evaluate(async ({ name, bytes }) => {
    const root = await navigator.storage.getDirectory();
    const writable = await (await root.getFileHandle(name, { create: true })).createWritable();
    await writable.write(new Uint8Array(bytes));
    await writable.close();
  }, { name, bytes: Array.from(bytes) });
}

function readPrivateFile(page, name) {
  return page.evaluate(async (name) => {
    const root = await navigator.storage.getDirectory();
    const file = await (await root.getFileHandle(name)).getFile();
    return Array.from(new Uint8Array(await file.arrayBuffer()));
  }, name);
}

// zumlo-cli run --save of two_tasks.zpf's second task after `lines`.
function cliSaved(lines) {
  const dir = mkdtempSync(path.join(tmpdir(), 'zumlo-web-'));
  const args = ['run', path.join(webDir, 'e2e', 'two_tasks.zpf'), '--lang', 'sk', '--task', '2'];
  for (const line of lines) args.push('-e', line);
  args.push('--save', path.join(dir, 'cli.zpf'));
  try {
    execFileSync(zumloCli(), args, { stdio: 'ignore' });
  } catch {
    // a failed line still saves
  }
  return Array.from(readFileSync(path.join(dir, 'cli.zpf')));
}

test('save writes back to the opened file, also after a reload, and a course project downloads', async () => {
  const context = await harness.browser.newContext({ viewport: { width: 1100, height: 700 }, acceptDownloads: true });
  await context.addInitScript(() => {
    window.showOpenFilePicker = async () => {
      const root = await navigator.storage.getDirectory();
      return [await root.getFileHandle(window.pickedFile ?? 'two_tasks.zpf')];
    };
  });
  const page = await harness.openIn(context, 'sk');
  const original = readFileSync(path.join(webDir, 'e2e', 'two_tasks.zpf'));
  await putPrivateFile(page, 'two_tasks.zpf', original);
  let downloads = 0;
  context.on('page', (p) => p.on('download', () => { downloads += 1; }));
  page.on('download', () => { downloads += 1; });

  // A picked file that is no project is told and never written over: saving downloads.
  await putPrivateFile(page, 'notes.zpf', Buffer.from('no project\n'));
  await page.evaluate(() => { window.pickedFile = 'notes.zpf'; });
  await page.getByRole('button', { name: 'Otvoriť projekt' }).click();
  const message = page.locator('#message');
  await message.waitFor();
  await message.getByRole('button', { name: 'OK' }).click();
  const fallback = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Uložiť projekt' }).click();
  await fallback;
  assert.deepEqual(await readPrivateFile(page, 'notes.zpf'), Array.from(Buffer.from('no project\n')));
  downloads = 0;

  await page.evaluate(() => { window.pickedFile = 'two_tasks.zpf'; });
  await page.getByRole('button', { name: 'Otvoriť projekt' }).click();
  await page.waitForFunction(() => document.getElementById('task-list').options.length === 2);
  await page.locator('#task-list').selectOption({ index: 1 });
  await typeLine(page, 'krok poloz');
  await runEnded(page);
  await page.getByRole('button', { name: 'Uložiť projekt' }).click();
  const first = cliSaved(['krok poloz']);
  await page.waitForFunction(async (expected) => {
    const root = await navigator.storage.getDirectory();
    const file = await (await root.getFileHandle('two_tasks.zpf')).getFile();
    return file.size === expected;
  }, first.length);
  assert.deepEqual(await readPrivateFile(page, 'two_tasks.zpf'), first);

  // Restored after a reload, the project saves to the same file again.
  await page.evaluate(() => window.zumlo.page.written());
  await page.close();
  const again = await harness.openIn(context, 'sk');
  await again.locator('#restore').getByRole('button', { name: 'Áno' }).click();
  await again.waitForSelector('body[data-restored="true"]');
  await typeLine(again, 'krok');
  await runEnded(again);
  await again.getByRole('button', { name: 'Uložiť projekt' }).click();
  const second = cliSaved(['krok poloz', 'krok']);
  await again.waitForFunction(async (expected) => {
    const root = await navigator.storage.getDirectory();
    const file = await (await root.getFileHandle('two_tasks.zpf')).getFile();
    return file.size === expected;
  }, second.length);
  assert.deepEqual(await readPrivateFile(again, 'two_tasks.zpf'), second);
  assert.equal(downloads, 0);

  // A course project has no file of its own: saving downloads it, the picked file stays.
  await openCourseTask(again, 'Kapitola 3', 'K stene');
  const download = again.waitForEvent('download');
  await again.getByRole('button', { name: 'Uložiť projekt' }).click();
  assert.equal((await download).suggestedFilename(), '03-kym.zpf');
  assert.deepEqual(await readPrivateFile(again, 'two_tasks.zpf'), second);
  await context.close();
});
