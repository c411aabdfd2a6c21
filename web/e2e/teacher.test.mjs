// Teacher mode on the page in a real browser: locked by a zumlo.ini served beside the page with
// the hash zumlo-cli teacher-password makes (a wrong password, then the right one; three wrong
// tries lock the tries also after a reload; a broken or unreadable file keeps it locked; no file
// leaves it open), and a two-room task authored on the page that zumlo-cli grade grades as the
// same task made on the desktop side.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { commandLine, runEnded, startHarness, typeLine, webDir, zumloCli } from './harness.mjs';

const PASSWORD = 'Ucitel-123';
let harness;
let iniText;
before(async () => {
  harness = await startHarness();
  // The two lines the desktop's zumlo.ini takes, made by the native tool.
  iniText = execFileSync(zumloCli(), ['teacher-password'], { input: `${PASSWORD}\n`, encoding: 'utf8' });
  assert.match(iniText, /^teacher\r?\n\$argon2id\$/);
});
after(async () => { await harness?.close(); });

// A page whose zumlo.ini (beside the page) answers with `status` and `body`.
async function openServing(status, body, lang = 'sk') {
  const context = await harness.browser.newContext({ viewport: { width: 1200, height: 800 }, acceptDownloads: true });
  await context.route('**/zumlo.ini', (route) => route.fulfill({ status, body, contentType: 'text/plain' }));
  return harness.openIn(context, lang);
}

async function pressPause(page) {
  await commandLine(page).press('Pause');
}

async function tryPassword(page, password) {
  const dialog = page.getByRole('dialog', { name: 'Režim učiteľa' });
  await dialog.waitFor();
  await dialog.getByLabel('Heslo učiteľa:').fill(password);
  await dialog.getByRole('button', { name: 'Odomknúť' }).click();
  await page.waitForFunction(() => !document.getElementById('teacher-unlock').disabled
    || document.getElementById('teacher-password-note').textContent.includes('s.'));
  return dialog;
}

const SOLUTION = 'opakuj 3 krat poloz *opakuj';
// Right in both rooms; right only in the task's own room (the hidden room has a brick there
// already, which this program takes first); a forbidden word.
const PUPILS = {
  'both.txt': `${SOLUTION}\n`,
  'own_room_only.txt': `ak je tehla tak zober *ak ${SOLUTION}\n`,
  'forbidden.txt': 'presun 1 0 poloz poloz poloz\n',
};

// zumlo-cli grade's CSV of the pupils against `tasks`, run inside `dir`.
function grade(dir, tasks) {
  const csv = path.join(dir, `${path.basename(tasks)}.csv`);
  execFileSync(zumloCli(), ['grade', '--lang', 'sk', tasks, ...Object.keys(PUPILS), '--csv', csv], { cwd: dir, encoding: 'utf8' });
  return readFileSync(csv, 'utf8');
}

test('a wrong password, then the right one; a teacher authors a two-room task graded as the desktop\'s', async () => {
  const page = await openServing(200, iniText);
  assert.equal(await page.locator('#teacher-panel').isHidden(), true);
  await pressPause(page);
  let dialog = await tryPassword(page, 'zle heslo');
  assert.equal(await page.locator('#teacher-password-note').textContent(), 'Nesprávne heslo.');
  assert.equal(await page.evaluate(() => window.zumlo.engine.admin()), false);
  dialog = await tryPassword(page, PASSWORD);
  await dialog.waitFor({ state: 'hidden' });
  const panel = page.getByRole('region', { name: 'Režim učiteľa' });
  await panel.waitFor();

  // A task named in the prompt, with its description.
  await panel.getByRole('button', { name: 'Pridaj zadanie' }).click();
  const name = page.getByRole('dialog', { name: 'Názov zadania' });
  await name.getByLabel('Napíš názov zadania').fill('Stena');
  await name.getByRole('button', { name: 'OK' }).click();
  await page.waitForFunction(() => document.getElementById('task-list').options.length === 1);
  await page.getByRole('textbox', { name: 'Opis zadania' }).fill('Postav pred Zumlom stenu z troch tehál.');

  // The second room, a brick in front of Zumlo there, hidden from the pupil.
  await panel.getByRole('button', { name: 'Pridať miestnosť' }).click();
  assert.equal(await panel.getByRole('combobox', { name: 'Miestnosť zadania' }).inputValue(), 'Miestnosť 2 z 2');
  await typeLine(page, 'poloz');
  await runEnded(page);
  await panel.getByRole('checkbox', { name: 'Skrytá miestnosť' }).check();
  await page.waitForFunction(() => document.getElementById('teacher-room').options[1].text === 'Miestnosť 2 z 2 (skrytá)');

  // The reference solution and a forbidden word; the required rooms made from the solution.
  await panel.getByRole('button', { name: 'Riešenie a obmedzenia…' }).click();
  const rules = page.getByRole('dialog', { name: 'Riešenie a obmedzenia zadania' });
  await rules.getByRole('textbox', { name: /Riešenie učiteľa/ }).fill(SOLUTION);
  await rules.getByRole('textbox', { name: /Zakázané príkazy/ }).fill('skok');
  await rules.getByRole('button', { name: 'OK' }).click();
  assert.equal(await rules.locator('#teacher-rules-note').textContent(), '„skok“ nie je príkaz jazyka Zumla.');
  await rules.getByRole('textbox', { name: /Zakázané príkazy/ }).fill('presun');
  await rules.getByRole('button', { name: 'Vytvoriť požadované miestnosti z riešenia' }).click();
  assert.equal(await rules.locator('#teacher-rules-note').textContent(), 'Požadované stavy miestností (2) sú vytvorené z riešenia.');
  await rules.getByRole('button', { name: 'OK' }).click();
  await rules.waitFor({ state: 'hidden' });

  const dir = mkdtempSync(path.join(tmpdir(), 'zumlo-web-teacher-'));
  const download = page.waitForEvent('download');
  await page.locator('#save').click();
  const saved = await download;
  const onPage = path.join(dir, 'page.zpf');
  await saved.saveAs(onPage);
  await page.context().close();

  // The same task on the desktop side: the fixture's task, a room with a brick added and hidden,
  // the solution and the limit, made by zumlo-cli task.
  execFileSync(zumloCli(), ['run', '--lang', 'sk', '-e', 'poloz', '--save', path.join(dir, 'room2.zpf')]);
  writeFileSync(path.join(dir, 'solution.txt'), `${SOLUTION}\n`);
  const desktop = path.join(dir, 'desktop.zpf');
  execFileSync(zumloCli(), ['task', '--lang', 'sk', path.join(webDir, 'e2e', 'wall_task.zpf'), '--task', '1',
                            '--add-room', path.join(dir, 'room2.zpf'), '--hide-room', '2',
                            '--solution', path.join(dir, 'solution.txt'), '--forbid', 'presun', '-o', desktop]);
  for (const [file, lines] of Object.entries(PUPILS)) writeFileSync(path.join(dir, file), lines);
  const fromPage = grade(dir, onPage);
  assert.equal(fromPage, grade(dir, desktop));
  const rows = fromPage.trim().split(/\r?\n/).slice(1);
  assert.equal(rows.length, 3, fromPage);
  assert.match(rows.find((r) => r.includes('both.txt')), /solved/);
  assert.match(rows.find((r) => r.includes('own_room_only.txt')), /unsolved/);
  assert.match(rows.find((r) => r.includes('forbidden.txt')), /limit/);
});

test('"Edit task" shows the required state to build, also while the page keeps the project', async () => {
  const page = await openServing(404, '');
  await page.waitForSelector('body[data-restored="true"]');
  await pressPause(page);
  const panel = page.getByRole('region', { name: 'Režim učiteľa' });
  await panel.getByRole('button', { name: 'Pridaj zadanie' }).click();
  await page.getByRole('dialog', { name: 'Názov zadania' }).getByLabel('Napíš názov zadania').fill('Veža');
  await page.keyboard.press('Enter');
  await page.getByRole('button', { name: 'Uprav zadanie' }).click();
  await typeLine(page, 'poloz poloz');
  await runEnded(page);
  await page.evaluate(() => window.zumlo.page.written());
  assert.equal(await page.evaluate(() => window.zumlo.engine.editingRequest()), true);
  await page.getByRole('button', { name: 'Uprav plochu' }).click();
  assert.equal(await page.evaluate(() => window.zumlo.engine.editingRequest()), false);
  // The room asks for the two bricks: not solved until they are put.
  assert.equal(await page.evaluate(() => window.zumlo.engine.taskSolved()), false);
  await typeLine(page, 'poloz poloz');
  await runEnded(page);
  assert.equal(await page.evaluate(() => window.zumlo.engine.taskSolved()), true);
  await page.context().close();
});

test('three wrong tries lock the tries, also after the page is loaded again', async () => {
  const page = await openServing(200, iniText);
  await pressPause(page);
  for (let i = 0; i < 3; ++i) await tryPassword(page, `zle ${i}`);
  const note = page.locator('#teacher-password-note');
  assert.match(await note.textContent(), /Priveľa nesprávnych pokusov\. Ďalší pokus bude možný o (30|29) s\./);
  assert.equal(await page.getByLabel('Heslo učiteľa:').isDisabled(), true);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  await pressPause(page);
  await page.getByRole('dialog', { name: 'Režim učiteľa' }).waitFor();
  assert.match(await note.textContent(), /Priveľa nesprávnych pokusov/);
  assert.equal(await page.getByLabel('Heslo učiteľa:').isDisabled(), true);
  assert.equal(await page.evaluate(() => window.zumlo.engine.admin()), false);
  await page.context().close();
});

test('a broken or unreadable zumlo.ini keeps teacher mode locked; none leaves it open', async () => {
  const cases = [
    ['a hash cut short', 200, iniText.slice(0, 40), /neobsahuje platné heslo/],
    ['a server error', 500, iniText, /sa nedá prečítať/],
    ['a forbidden file', 403, '', /sa nedá prečítať/],
  ];
  for (const [name, status, body, message] of cases) {
    const page = await openServing(status, body);
    await pressPause(page);
    const box = page.locator('#message');
    await box.waitFor();
    assert.match(await page.locator('#message-text').textContent(), message, name);
    assert.equal(await page.locator('#teacher-password').isVisible(), false, name);
    assert.equal(await page.evaluate(() => window.zumlo.engine.admin()), false, name);
    await page.context().close();
  }
  const open = await openServing(404, 'missing');
  await pressPause(open);
  await open.getByRole('region', { name: 'Režim učiteľa' }).waitFor();
  assert.equal(await open.evaluate(() => window.zumlo.engine.admin()), true);
  await open.context().close();
});

test('every control of teacher mode is reached by Tab, shows its focus and is named in both languages', async () => {
  for (const lang of ['sk', 'en']) {
    const page = await openServing(404, '', lang);
    await pressPause(page);
    await page.waitForSelector('#teacher-panel:not([hidden])');
    const controls = await page.$$eval('#teacher-panel button, #teacher-panel select, #teacher-panel input',
                                       (all) => all.filter((c) => !c.disabled).map((c) => c.id || c.dataset.direct));
    const reached = new Set();
    await commandLine(page).focus();
    for (let i = 0; i < 60 && reached.size < controls.length; ++i) {
      await page.keyboard.press('Tab');
      const focused = await page.evaluate(() => {
        const el = document.activeElement;
        if (!el?.closest('#teacher-panel')) return null;
        return { id: el.id || el.dataset.direct, outline: getComputedStyle(el).outlineStyle };
      });
      if (!focused) continue;
      assert.notEqual(focused.outline, 'none', `${lang}: ${focused.id} shows its focus`);
      reached.add(focused.id);
    }
    assert.deepEqual([...reached].sort(), [...controls].sort(), lang);
    // Every control has a name of the text table (no name is left empty).
    const snapshot = await page.locator('#teacher-panel').ariaSnapshot();
    const unnamed = snapshot.split('\n').filter((line) => /- (button|combobox|checkbox|textbox)(?! ")/.test(line));
    assert.deepEqual(unnamed, [], snapshot);
    assert.match(snapshot, lang === 'sk' ? /button "Pridaj zadanie"/ : /button "Add task"/);
    assert.match(snapshot, lang === 'sk' ? /checkbox "Skrytá miestnosť"/ : /checkbox "Hidden room"/);
    await page.context().close();
  }
});
