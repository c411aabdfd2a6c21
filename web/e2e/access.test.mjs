// The page for the keyboard and screen readers, read through Chromium's accessibility tree: Tab
// reaches every control, each with a name and a visible focus ring, in both languages and in
// the paused run and the dialogs; a whole task done with the keyboard alone; the live regions
// and what they tell during a slow run; the restore question at the page's start.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { runEnded, startHarness, webDir } from './harness.mjs';

let harness;
before(async () => { harness = await startHarness(); });
after(async () => { await harness?.close(); });

const PROJECT = path.join(webDir, 'e2e', 'two_tasks.zpf');

async function openProject(page) {
  await page.setInputFiles('#file', PROJECT);
  await page.waitForFunction(() => document.getElementById('task-list').options.length === 2);
}

const active = (page) => page.evaluate(() => document.activeElement?.id ?? '');

// Waits until the keyboard is on the element of `id` (a dialog gives it back once its close
// event has come); the id it is on.
async function focusOn(page, id) {
  try {
    await page.waitForFunction((id) => document.activeElement?.id === id, id, { timeout: 2000 });
  } catch {
    // told by the assertion
  }
  return active(page);
}

// Chromium's accessibility node of an element (of the focused one when `selector` is empty).
async function axNode(page, selector = '') {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Accessibility.enable');
  const expression = selector ? `document.querySelector(${JSON.stringify(selector)})` : 'document.activeElement';
  const { result } = await cdp.send('Runtime.evaluate', { expression });
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { objectId: result.objectId, fetchRelatives: false });
  await cdp.detach();
  const node = nodes[0];
  const property = (name) => node.properties?.find((p) => p.name === name)?.value.value;
  return { role: node.role?.value ?? '', name: (node.name?.value ?? '').trim(), description: node.description?.value ?? '',
           live: property('live'), atomic: property('atomic') };
}

// The focused element: a key to know it again by, and whether its focus ring shows (an outline of
// 2 px at least whose colour stands out 3:1 from the background behind it), on the element or,
// for a control made of several (an editor), on one of the three boxes around it.
function focusedInPage() {
  const el = document.activeElement;
  if (!el || el === document.body) return null;
  const same = [...document.querySelectorAll(el.tagName)];
  const key = el.id ? `#${el.id}` : `${el.tagName.toLowerCase()}[${same.indexOf(el)}]`;
  const rgb = (c) => (c.match(/[\d.]+/g) ?? []).map(Number);
  const light = ([r, g, b]) => {
    const lin = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
  };
  let ringed = el;
  for (let up = el, i = 0; up && i < 4; up = up.parentElement, ++i) {
    if (getComputedStyle(up).outlineStyle !== 'none') { ringed = up; break; }
  }
  let behind = [255, 255, 255];
  for (let up = ringed.parentElement; up; up = up.parentElement) {
    const c = rgb(getComputedStyle(up).backgroundColor);
    if (c.length === 3 || (c.length === 4 && c[3] > 0)) { behind = c.slice(0, 3); break; }
  }
  const style = getComputedStyle(ringed);
  const [a, b] = [light(rgb(style.outlineColor)), light(behind)];
  const contrast = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
  const ring = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 && contrast >= 3;
  return { key, editor: el.isContentEditable || el.tagName === 'TEXTAREA',
           ring: ring ? '' : `${style.outlineStyle} ${style.outlineWidth} ${style.outlineColor} on ${behind} (${contrast.toFixed(1)}:1)` };
}

// The controls Tab should reach now: every focusable element shown, enabled and not inert (only
// those of an open modal dialog while one is open), and one radio button of a group.
function reachableInPage() {
  const modal = [...document.querySelectorAll('dialog[open]')].find((d) => d.matches(':modal'));
  const selector = 'a[href], button, input, select, textarea, summary, iframe, [tabindex], [contenteditable="true"], [contenteditable=""]';
  const groups = new Set();
  const keys = [];
  for (const el of document.querySelectorAll(selector)) {
    if (el.tabIndex < 0 || el.disabled || el.type === 'hidden' || el.closest('[inert]')) continue;
    if (!el.checkVisibility({ checkVisibilityCSS: true, visibilityProperty: true })) continue;
    if (modal && !modal.contains(el)) continue;
    if (el.type === 'radio') {
      if (groups.has(el.name)) continue;
      groups.add(el.name);
    }
    const same = [...document.querySelectorAll(el.tagName)];
    keys.push(el.id ? `#${el.id}` : `${el.tagName.toLowerCase()}[${same.indexOf(el)}]`);
  }
  return keys;
}

// Presses Tab from the focused control until the keyboard comes back to it; every control it
// stopped on, once each, with its role, name and focus ring. At a control that keeps Tab (an
// editor, where Tab types) the walk goes on backwards with Shift+Tab, which must leave it, until
// it comes round to that control again.
async function walk(page, most) {
  const start = await page.evaluate(focusedInPage);
  assert.ok(start, 'something has the keyboard when the walk begins');
  const stops = [];
  let key = 'Tab';
  let keeper = '';
  let last = '';
  for (let i = 0; i < most; ++i) {
    const here = await page.evaluate(focusedInPage);
    if (here) {
      if (here.key === last && here.editor && key === 'Tab') {
        keeper = here.key;
        key = 'Shift+Tab';
      } else if (here.key === last && here.editor) {
        assert.fail(`${here.key} keeps the keyboard: neither Tab nor Shift+Tab leaves it`);
      } else if (here.key === last) {
        // The only control there is: round already.
        break;
      } else if (i > 0 && (here.key === start.key || here.key === keeper)) {
        break;
      } else if (!stops.some((s) => s.key === here.key)) {
        stops.push({ ...here, ...(await axNode(page)) });
      }
      last = here.key;
    }
    await page.keyboard.press(key);
  }
  return stops;
}

// Walks the page as it stands: Tab reaches every control, each named, each with its ring.
async function checkWalk(page, where) {
  const expected = await page.evaluate(reachableInPage);
  const stops = await walk(page, 2 * expected.length + 10);
  if (process.env.ZUMLO_WALK) console.log(where, JSON.stringify(stops));
  const reached = stops.map((s) => s.key);
  assert.deepEqual(expected.filter((k) => !reached.includes(k)), [], `${where}: controls Tab does not reach`);
  // A name of words, not only signs such as an arrow.
  assert.deepEqual(stops.filter((s) => !/\p{L}/u.test(s.name)).map((s) => `${s.key} (${s.role}) "${s.name}"`), [],
                   `${where}: controls without a name`);
  assert.deepEqual(stops.filter((s) => s.ring !== '').map((s) => `${s.key}: ${s.ring}`), [], `${where}: controls without a visible focus ring`);
  return reached;
}

// Every control, picture and dialog of Chromium's whole accessibility tree has a name.
async function unnamedInTree(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Accessibility.enable');
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const named = new Set(['button', 'textbox', 'combobox', 'listbox', 'checkbox', 'radio', 'slider', 'spinbutton',
                         'link', 'switch', 'tab', 'menuitem', 'searchbox', 'dialog', 'alertdialog', 'image', 'log']);
  return nodes.filter((n) => !n.ignored && named.has(n.role?.value) && !(n.name?.value ?? '').trim())
    .map((n) => n.role.value);
}

for (const lang of ['sk', 'en']) {
  test(`Tab reaches every control, named and with its ring, idle, paused and in the dialogs (${lang})`, async () => {
    const page = await harness.open(lang);
    await openProject(page);
    assert.equal(await focusOn(page, 'input'), 'input');
    // The window's order first, then the rest of the page.
    const idle = await checkWalk(page, 'the idle page');
    assert.deepEqual(idle.slice(0, 6), ['#input', '#history', '#description', '#show-task', '#refresh-task', '#task-list']);
    assert.deepEqual(await unnamedInTree(page), []);

    // A paused run: the keyboard on Next command, the debug panel's buttons in the walk.
    await page.evaluate(() => window.zumlo.engine.setInterval(100));
    // The line in the page's language.
    await page.keyboard.type(await page.evaluate(() => {
      const t = (name) => window.zumlo.engine.text(name);
      return `${t('LOpakujCmd')} 2000 ${t('LKratCmd')} ${t('LVlavoCmd')} *${t('LOpakujCmd')}`;
    }));
    await page.keyboard.press('Enter');
    await page.locator('#stop-panel').waitFor();
    await page.keyboard.press('F8');
    await page.locator('#debug-panel').waitFor();
    await page.waitForFunction(() => document.activeElement?.id === 'step');
    const paused = await checkWalk(page, 'the paused run');
    for (const id of ['#step', '#continue', '#debug-stop']) assert.ok(paused.includes(id), `${id} in the paused walk`);
    assert.deepEqual(await unnamedInTree(page), []);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await runEnded(page);
    assert.equal(await active(page), 'input');

    // The dialogs: the keyboard goes in, Tab stays in, and comes back to the input line after.
    // The dictionary holds a command, so that its editor (where Tab types) is walked too.
    assert.equal(await page.evaluate(() => window.zumlo.engine.newCommand('veza')), '');
    for (const [opener, dialog] of [['#settings-open', '#settings'], ['#show-task', '#request'],
                                    ['#dictionary-open', '#dictionary'], ['#course-open', '#course']]) {
      await page.locator(opener).focus();
      await page.keyboard.press('Enter');
      await page.locator(dialog).waitFor();
      // A dialog that fills itself (the course's list) is walked once it has.
      await page.waitForTimeout(200);
      assert.ok(await page.evaluate((d) => document.querySelector(d).contains(document.activeElement), dialog),
                `${dialog} has the keyboard`);
      const inside = await checkWalk(page, dialog);
      assert.ok(inside.length > 0);
      if (dialog === '#request') {
        // The count's description tells every difference on a line of its own.
        const count = Number((await page.locator('#request-count').textContent()).match(/\d+/)[0]);
        const told = await page.locator('#request-count').getAttribute('aria-description');
        assert.ok(count > 0);
        assert.equal(told.split('\n').length, count, told);
      }
      assert.deepEqual(await unnamedInTree(page), [], `${dialog}: the tree has no unnamed control`);
      await page.keyboard.press('Escape');
      await page.waitForFunction((d) => !document.querySelector(d).open, dialog);
      assert.equal(await focusOn(page, 'input'), 'input', `the keyboard back in the input line after ${dialog}`);
    }
    await page.context().close();
  });
}

test('a whole task with the keyboard alone: opened, typed, paused, stepped, continued, saved, shown and refreshed', async () => {
  // The browser's file picker answers with the fixture, kept in the page's private files.
  const context = await harness.browser.newContext({ viewport: { width: 1100, height: 700 }, acceptDownloads: true });
  await context.addInitScript(() => {
    window.showOpenFilePicker = async () => [await (await navigator.storage.getDirectory()).getFileHandle('two_tasks.zpf')];
  });
  const page = await harness.openIn(context, 'sk');
  await page.evaluate(async (bytes) => {
    const file = await (await navigator.storage.getDirectory()).getFileHandle('two_tasks.zpf', { create: true });
    const out = await file.createWritable();
    await out.write(new Uint8Array(bytes));
    await out.close();
  }, Array.from(readFileSync(PROJECT)));
  const k = page.keyboard;
  // Ctrl+O opens a project. The keyboard is anywhere on the page before it, and in the input
  // line after.
  await k.press('Tab');
  await k.press('Tab');
  assert.notEqual(await active(page), 'input');
  await k.press('Control+O');
  await page.waitForFunction(() => document.getElementById('task-list').options.length === 2);
  assert.equal(await focusOn(page, 'input'), 'input');
  // The same file picked again gives the keyboard back to the input line too.
  await k.press('Tab');
  assert.notEqual(await active(page), 'input');
  await k.press('Control+O');
  assert.equal(await focusOn(page, 'input'), 'input', 'the keyboard back after the same file opened again');
  const startWords = await page.locator('#room-words').textContent();

  await k.type('opakuj 200 krat vlavo *opakuj presun 2 3 vlavo vlavo vlavo poloz vlavo vlavo');
  await k.press('Enter');
  await page.locator('#stop-panel').waitFor();
  // While the line is off the keyboard is in the history, as in the window.
  assert.equal(await active(page), 'history');
  await k.press('F8');
  await page.locator('#debug-panel').waitFor();
  await page.waitForFunction(() => document.activeElement?.id === 'step');
  const before = await page.locator('#room-words').textContent();
  await k.press('Enter');
  await k.press('Space');
  await k.press('Enter');
  // Each step is told: the room's words follow the turns.
  await page.waitForFunction((b) => document.getElementById('room-words').textContent !== b, before);
  assert.equal(await active(page), 'step');
  for (let i = 0; i < 4 && (await active(page)) !== 'continue'; ++i) await k.press('Tab');
  assert.equal(await active(page), 'continue');
  await k.press('Enter');
  await runEnded(page);
  assert.equal(await focusOn(page, 'input'), 'input');
  const solved = await page.evaluate(() => window.zumlo.engine.text('LTaskSolved'));
  assert.equal(await page.locator('#status').textContent(), solved);
  assert.equal(await page.locator('#task-list option').first().textContent(), 'Veza \u2713');
  assert.equal((await axNode(page, '#task-list option')).description, solved);
  // Ctrl+S saves it back to the file it came from.
  await k.press('Control+S');
  await page.waitForFunction(async () => {
    const file = await (await (await navigator.storage.getDirectory()).getFileHandle('two_tasks.zpf')).getFile();
    const saved = new Uint8Array(await file.arrayBuffer());
    const project = window.zumlo.engine.saveProject();
    return saved.length === project.length && saved.every((b, i) => b === project[i]);
  });
  assert.equal(await active(page), 'input');

  // Alt+T shows the task, with the required state in words; Escape closes it.
  await k.press('Alt+T');
  await page.locator('#request').waitFor();
  assert.ok(await page.evaluate(() => document.getElementById('request').contains(document.activeElement)));
  assert.equal((await axNode(page, '#request-room')).name, 'Miestnosť: dĺžka 20, šírka 10, výška 10.');
  assert.equal((await axNode(page, '#request')).name, 'Zobraz zadanie');
  await k.press('Escape');
  await page.waitForFunction(() => !document.getElementById('request').open);
  assert.equal(await focusOn(page, 'input'), 'input');

  // Alt+R refreshes the task: the room as it began, the mark gone, the keyboard in the line.
  await k.press('Alt+R');
  await page.waitForFunction((w) => document.getElementById('room-words').textContent.endsWith(w.slice(w.indexOf('Zumlo'))), startWords);
  assert.equal(await page.locator('#task-list option').first().textContent(), 'Veza');
  assert.equal(await active(page), 'input');

  // Tab to the task list in the window's order; the arrow keys choose a task and keep the keyboard.
  const order = [];
  for (let i = 0; i < 5; ++i) {
    await k.press('Tab');
    order.push(await active(page));
  }
  assert.deepEqual(order, ['history', 'description', 'show-task', 'refresh-task', 'task-list']);
  await k.press('ArrowDown');
  await page.waitForFunction(() => document.getElementById('description').value.includes('Postav schody'));
  assert.equal(await active(page), 'task-list');
  // Enter on Refresh task presses it and gives the keyboard back to the input line.
  await k.press('Shift+Tab');
  await k.press('Enter');
  assert.equal(await active(page), 'input');
  await page.context().close();
});

test('the live regions: the history a log, the status line, and the room told during a slow run without a flood', async () => {
  const page = await harness.open('en');
  assert.deepEqual(await axNode(page, '#history'),
                   { role: 'log', name: 'History', description: 'The lines typed and what the programs reported.', live: 'polite', atomic: false });
  const status = await axNode(page, '#status');
  assert.deepEqual([status.role, status.name, status.live], ['status', 'Status', 'polite']);
  const words = await axNode(page, '#room-words');
  assert.deepEqual([words.role, words.live, words.atomic], ['status', 'polite', true]);
  assert.match((await axNode(page, '#room')).name, /^Room of 20 by 10 cells, height 10\.$/);

  // Every change of the region while a run of a few seconds goes on by itself.
  await page.evaluate(() => {
    window.told = [];
    new MutationObserver(() => window.told.push({ at: performance.now(), text: document.getElementById('room-words').textContent,
                                                  running: window.zumlo.engine.running() }))
      .observe(document.getElementById('room-words'), { childList: true, characterData: true, subtree: true });
  });
  const started = Date.now();
  await page.keyboard.type('repeat 200 times left *repeat');
  await page.keyboard.press('Enter');
  await runEnded(page);
  const seconds = (Date.now() - started) / 1000;
  const told = await page.evaluate(() => window.told);
  const during = told.filter((t) => t.running);
  assert.ok(new Set(during.map((t) => t.text)).size >= 2, `the room told during the run: ${JSON.stringify(during)}`);
  const gap = 1.5;
  assert.ok(during.length <= Math.ceil(seconds / gap) + 1, `${during.length} times in ${seconds} s: a flood`);
  const end = await page.evaluate(() => window.zumlo.engine.roomWords().slice(1).join(' '));
  assert.equal(told.at(-1).text, end, 'the run\'s end is told');
  // The picture's description has the rows, as the window's.
  const description = await page.locator('#room').getAttribute('aria-description');
  assert.match(description, /Row y = 0: x = 0: Zumlo\./);

  // A run's error goes to the status line as well as to its dialog.
  await page.keyboard.type('repeat 30 times step *repeat');
  await page.keyboard.press('Enter');
  await page.locator('#message').waitFor();
  const message = await page.locator('#message-text').textContent();
  assert.equal(await page.locator('#status').textContent(), message);
  assert.equal((await axNode(page, '#message')).name, await page.locator('#message-title').textContent());
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('message').open);
  assert.equal(await focusOn(page, 'input'), 'input');
  // The same error again is told again: the line is emptied and filled, never shows the
  // history's form of it.
  await page.evaluate(() => {
    window.statusTold = [];
    new MutationObserver(() => window.statusTold.push(document.getElementById('status').textContent))
      .observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true });
  });
  await page.keyboard.type('repeat 30 times step *repeat');
  await page.keyboard.press('Enter');
  await page.locator('#message').waitFor();
  await page.waitForFunction((m) => window.statusTold.at(-1) === m, message);
  assert.deepEqual(await page.evaluate(() => window.statusTold), ['', message]);
  await page.context().close();
});

test('the restore question takes the keyboard, is named by its question and gives the keyboard back', async () => {
  const first = await harness.open('en');
  const context = first.context();
  await openProject(first);
  await first.evaluate(() => window.zumlo.page.written());
  await first.close();
  const again = await harness.openIn(context, 'en');
  await again.locator('#restore').waitFor();
  assert.ok(await again.evaluate(() => document.getElementById('restore').contains(document.activeElement)));
  assert.equal((await axNode(again, '#restore')).name, await again.locator('#restore-text').textContent());
  assert.deepEqual(await unnamedInTree(again), []);
  assert.equal((await checkWalk(again, 'the restore question')).length, 2);
  await again.keyboard.press('Enter');
  await again.waitForSelector('body[data-restored="true"]');
  assert.equal(await focusOn(again, 'input'), 'input');
  assert.equal(await again.locator('#task-list option').count(), 2);
  await context.close();
});
