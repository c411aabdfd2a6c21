// The command dictionary on the page: opened by F4 and the tool bar, a command made in Slovak
// under the name rules, its body typed and coloured, the hint of a bad line, a new name, the
// command run from the input line, saved in the project file, and kept by the browser across a
// closed tab; the controls by the keyboard, with their names.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { commandLine, runEnded, startHarness, typeLine, zumloCli } from './harness.mjs';

let harness;
before(async () => { harness = await startHarness(); });
after(async () => { await harness?.close(); });

const BODY = 'presun 5 5 opakuj 4 krat poloz vlavo *opakuj';

async function ready(page) {
  await page.waitForSelector('body[data-restored="true"]');
}

// The dictionary's dialog, by its name.
function dictionary(page) {
  return page.getByRole('dialog', { name: 'Príkazy Zumla' });
}

function editor(page) {
  return dictionary(page).getByRole('textbox', { name: 'Definícia' });
}

// Answers the name box with `name`.
async function giveName(page, name) {
  const box = page.locator('#dictionary-name');
  await box.waitFor();
  await box.getByRole('textbox', { name: 'Zadaj nové meno príkazu:' }).fill(name);
  await box.getByRole('button', { name: 'OK' }).click();
}

// Waits until the dictionary's title reads `title`.
function titled(page, title) {
  return page.waitForFunction((t) => document.getElementById('dictionary-title').textContent === t, title);
}

// The words of the editor shown in one class of colour.
function wordsOf(page, kind) {
  return page.locator(`#dictionary-editor .cm-word-${kind}`).allTextContents();
}

test('a command made, typed, renamed and run in Slovak is saved and kept across a closed tab', async () => {
  const first = await harness.open('sk');
  const context = first.context();
  await ready(first);
  await commandLine(first).press('F4');
  const dict = dictionary(first);
  await dict.waitFor();
  // No definition yet: the editor is off and New has the focus.
  assert.equal(await first.evaluate(() => document.activeElement.id), 'dictionary-new');
  assert.equal(await editor(first).getAttribute('contenteditable'), 'false');

  // A statement word of the language is refused with the window's message.
  await dict.getByRole('button', { name: 'Nový príkaz' }).click();
  await giveName(first, 'krok');
  const message = first.locator('#message');
  await message.waitFor();
  assert.equal(await first.locator('#message-text').textContent(),
               'krok nemôžeš použiť ako meno príkazu. krok je zakladný príkaz alebo je jeho súčasťou.');
  await message.getByRole('button', { name: 'OK' }).click();
  assert.deepEqual(await dict.getByRole('listbox').locator('option').allTextContents(), []);

  await dict.getByRole('button', { name: 'Nový príkaz' }).click();
  await giveName(first, 'stvorec');
  await titled(first, 'prikaz stvorec');
  assert.deepEqual(await dict.getByRole('listbox').locator('option').allTextContents(), ['stvorec']);
  // The caret stands on the middle line, after its two blanks: the body is typed there.
  await first.keyboard.type('presun 5 5 opakuj 4 krat poloz vlavo *opakuj krk');
  assert.deepEqual(await wordsOf(first, 'statement'), ['presun', 'poloz', 'vlavo']);
  assert.deepEqual(await wordsOf(first, 'number'), ['5', '5', '4']);
  assert.deepEqual(await wordsOf(first, 'structure'), ['prikaz', 'opakuj', 'krat']);
  assert.deepEqual(await wordsOf(first, 'end'), ['*opakuj', '*prikaz']);
  assert.deepEqual(await wordsOf(first, 'unknown'), ['krk']);
  // Tab types four blanks.
  await first.keyboard.press('Tab');
  assert.equal(await first.evaluate(() => document.activeElement.closest('#dictionary-editor') !== null), true);
  for (let i = 0; i < 4 + 4; ++i) await first.keyboard.press('Backspace');

  // A line that does not parse: the hint tells it, as the window's does, and goes when mended.
  await first.keyboard.press('Enter');
  await first.keyboard.type('  opakuj x krat krok *opakuj');
  const hint = first.locator('#dictionary-hint');
  await hint.waitFor();
  const expected = await first.evaluate(() => window.zumlo.engine.definitionHint());
  assert.ok(expected.length > 0);
  assert.equal(await hint.textContent(), expected);
  for (let i = 0; i < '  opakuj x krat krok *opakuj'.length + 1; ++i) await first.keyboard.press('Backspace');
  assert.equal(await hint.isVisible(), false);

  // A new name: the list and the first line follow.
  await dict.getByRole('button', { name: 'Premenuj príkaz' }).click();
  assert.equal(await first.locator('#dictionary-name-title').textContent(), 'Premenovanie príkazu stvorec');
  await giveName(first, 'stvorce');
  await titled(first, 'prikaz stvorce');
  assert.deepEqual(await dict.getByRole('listbox').locator('option').allTextContents(), ['stvorce']);
  const text = await first.evaluate(() => window.zumlo.engine.definitionText());
  assert.equal(text, `prikaz stvorce\n  ${BODY}\n*prikaz`);

  // Another language colours the same text anew: the Slovak words are typos in English.
  await first.keyboard.press('Escape');
  await dict.waitFor({ state: 'hidden' });
  await first.locator('#language').selectOption('en');
  await first.getByRole('button', { name: "Zumlo's commands" }).click();
  await first.getByRole('dialog', { name: "Zumlo's commands" }).waitFor();
  assert.equal(await first.locator('#dictionary-title').textContent(), 'command stvorce');
  assert.deepEqual(await wordsOf(first, 'statement'), []);
  assert.ok((await wordsOf(first, 'unknown')).includes('poloz'));
  await first.keyboard.press('Escape');
  await first.locator('#language').selectOption('sk');

  // The command runs from the input line as its body would.
  await typeLine(first, 'stvorce');
  await runEnded(first);
  const direct = await harness.open('sk');
  await typeLine(direct, BODY);
  await runEnded(direct);
  const room = await direct.evaluate(() => window.zumlo.engine.roomWords().join(' '));
  await direct.context().close();
  assert.equal(await first.evaluate(() => window.zumlo.engine.roomWords().join(' ')), room);

  // Saved, the file carries the command as the window writes it.
  const download = first.waitForEvent('download');
  await first.getByRole('button', { name: 'Uložiť projekt' }).click();
  const saved = await download;
  const file = path.join(mkdtempSync(path.join(tmpdir(), 'zumlo-web-')), 'saved.zpf');
  await saved.saveAs(file);
  const bytes = readFileSync(file, 'latin1');
  assert.ok(bytes.includes(`\r\ncmds\r\nstvorce 3\r\nprikaz stvorce\r\n  ${BODY}\r\n*prikaz\r\n*cmds\r\n`), bytes);
  // zumlo-cli reads the command from it and runs it.
  execFileSync(zumloCli(), ['run', file, '--lang', 'sk', '-e', 'rychlo vlavo stvorce'], { stdio: 'ignore' });

  // An edit typed last and the tab closed soon after: the page opened again restores it.
  await first.keyboard.press('F4');
  await dictionary(first).waitFor();
  await first.keyboard.press('Control+End');
  await first.keyboard.type(' krok');
  await first.waitForTimeout(600);
  await first.evaluate(() => window.zumlo.page.written());
  await first.close();
  const again = await harness.openIn(context, 'sk');
  await again.locator('#restore').waitFor();
  await again.locator('#restore').getByRole('button', { name: 'Áno' }).click();
  await ready(again);
  await again.keyboard.press('F4');
  await dictionary(again).waitFor();
  assert.deepEqual(await dictionary(again).getByRole('listbox').locator('option').allTextContents(), ['stvorce']);
  assert.equal(await again.evaluate(() => window.zumlo.engine.definitionText()),
               `prikaz stvorce\n  ${BODY}\n*prikaz krok`);
  await context.close();
});

test('the dictionary is reached by the keyboard alone, every control named, and deletes as the window does', async () => {
  const page = await harness.open('sk');
  await ready(page);
  // The tool bar's button is in the Tab order and names its shortcut.
  const open = page.getByRole('button', { name: 'Príkazy Zumla' });
  assert.equal(await open.getAttribute('aria-keyshortcuts'), 'F4');
  await open.focus();
  await page.keyboard.press('Enter');
  await dictionary(page).waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'dictionary-new');
  for (const name of ['a1', 'a2', 'a3']) {
    await page.locator('#dictionary-new').focus();
    await page.keyboard.press('Enter');
    await page.keyboard.type(name);
    await page.keyboard.press('Enter');
    await titled(page, `prikaz ${name}`);
  }
  // The new definition's editor has the focus; Shift+Tab leaves it for the list.
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'dictionary-list');
  // The arrows walk the list without leaving it; Enter goes to the editor.
  await page.keyboard.press('ArrowUp');
  await titled(page, 'prikaz a2');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'dictionary-list');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.closest('#dictionary-editor') !== null), true);
  assert.match(await editor(page).textContent(), /^prikaz a2/);
  // From New, Tab walks every control of the dialog, each with its name, to the editor.
  await page.locator('#dictionary-new').focus();
  const walked = [];
  for (let i = 0; i < 6; ++i) {
    // The editor marks itself focused once its focus event is handled.
    await page.waitForTimeout(50);
    walked.push(await page.evaluate(() => {
      const el = document.activeElement;
      const name = el.getAttribute('aria-label') ?? el.textContent.trim();
      // The editor's frame shows its focus.
      const visible = getComputedStyle(el.closest('.cm-editor') ?? el).outlineStyle !== 'none';
      return `${name}${visible ? '' : ' (no outline)'}`;
    }));
    // Tab in the editor would type blanks.
    if (i < 5) await page.keyboard.press('Tab');
  }
  assert.deepEqual(walked, ['Nový\npríkaz', 'Zmaž\npríkaz', 'Premenuj\npríkaz', 'Zavrieť', 'Príkazy a podmienky', 'Definícia']);

  const three = await page.evaluate(() => Array.from(window.zumlo.engine.saveProject()));
  // Deleting the first of three shows the new first with its bare name; No keeps it.
  await page.locator('#dictionary-list').selectOption({ index: 0 });
  await page.getByRole('button', { name: 'Zmaž príkaz' }).click();
  const confirm = page.locator('#dictionary-confirm');
  await confirm.waitFor();
  assert.equal(await page.locator('#dictionary-confirm-text').textContent(), 'Mám zmazať príkaz "a1"?');
  await confirm.getByRole('button', { name: 'Nie' }).click();
  assert.equal((await page.locator('#dictionary-list option').allTextContents()).length, 3);
  await page.getByRole('button', { name: 'Zmaž príkaz' }).click();
  await confirm.getByRole('button', { name: 'Áno' }).click();
  await titled(page, 'a2');
  assert.deepEqual(await page.locator('#dictionary-list option').allTextContents(), ['a2', 'a3']);
  assert.equal(await page.locator('#dictionary-title').textContent(), 'a2');
  assert.equal(await page.evaluate(() => window.zumlo.engine.definitionText()), 'prikaz a2\n  \n*prikaz');
  // A project dropped on the page meanwhile is what the dictionary shows then.
  await page.evaluate((bytes) => {
    const data = new DataTransfer();
    data.items.add(new File([Uint8Array.from(bytes)], 'three.zpf'));
    // Dropped on the editor's first line.
    const target = document.querySelector('#dictionary-editor .cm-line');
    const box = target.getBoundingClientRect();
    target.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true,
                                                 clientX: box.left + 5, clientY: box.top + box.height / 2 }));
  }, three);
  await titled(page, 'prikaz a1');
  assert.deepEqual(await page.locator('#dictionary-list option').allTextContents(), ['a1', 'a2', 'a3']);
  assert.equal(await page.locator('#dictionary-list').evaluate((l) => l.selectedIndex), 0);
  assert.match(await editor(page).textContent(), /^prikaz a1/);
  await page.waitForTimeout(100);
  assert.equal(await page.evaluate(() => window.zumlo.engine.definitionText()), 'prikaz a1\n  \n*prikaz',
               'the file is not typed into the editor');
  // Esc closes the dictionary; F4 is off while a run goes on.
  await page.keyboard.press('Escape');
  await dictionary(page).waitFor({ state: 'hidden' });
  await page.evaluate(() => window.zumlo.engine.setInterval(100));
  await typeLine(page, 'opakuj 20 krat vlavo *opakuj');
  await page.keyboard.press('F4');
  assert.equal(await dictionary(page).isVisible(), false);
  assert.equal(await open.isDisabled(), true);
  await page.locator('#stop').click();
  await runEnded(page);
  await page.context().close();
});
