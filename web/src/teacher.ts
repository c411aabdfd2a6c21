// Teacher mode on the page, as the window offers it: the Pause key in the input line switches it
// on, after the teacher's password when a zumlo.ini served beside the page sets one; then the
// task panel adds, renames and removes tasks, the description is editable, show task switches
// between the room and the required state, the task's rooms are chosen, added, removed and
// hidden, the solution and limits dialog sets the reference solution and the limits, and the
// direct-mode buttons drive Zumlo. Every rule is the engine's; the password is checked here with
// libsodium (Argon2id, as the desktop checks it) and the tries are counted by the engine.

import type { Engine } from './engine';
import { pageText } from './language';

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

// The engine's teacher-mode functions (src/web/web_engine_teacher.cpp).
export interface TeacherEngine {
  readServedIni(status: number, bytes: Uint8Array): void;
  teacherLock(): 'none' | 'set' | 'malformed' | 'unreadable';
  teacherHash(): string;
  teacherRefusal(): string;
  takeTeacherTries(text: string, nowMs: number): void;
  teacherTries(): string;
  teacherSecondsLocked(nowMs: number): number;
  teacherLockMessage(nowMs: number): string;
  teacherTry(matched: boolean, nowMs: number): 'accepted' | 'wrong' | 'locked';
  startTeacherMode(): boolean;
  admin(): boolean;
  direct(action: string): boolean;
  addTask(name: string): string;
  renameTask(index: number, name: string): string;
  removeTask(index: number): string;
  setDescription(text: string): void;
  requestCaption(): string;
  editingRequest(): boolean;
  toggleEditingRequest(): string;
  roomNames(): string[];
  currentRoom(): number;
  selectRoom(room: number): string;
  addRoom(): string;
  removeRoom(): string;
  roomHidden(): boolean;
  setRoomHidden(hidden: boolean): void;
  solution(): string[];
  maxSteps(): number;
  forbidden(): string;
  ownCommand(): boolean;
  setTaskRules(solution: string, maxSteps: number, forbidden: string, ownCommand: boolean): string;
  makeRequiredRooms(solution: string, maxSteps: number, forbidden: string, ownCommand: boolean): string;
  keptProject(): Uint8Array;
}

// What a fetch of the served zumlo.ini came to: the HTTP status (0 when nothing answered) and
// the body, of which no more than `most` bytes are read (the engine refuses a larger file).
export interface ServedFile {
  status: number;
  bytes: Uint8Array;
}

export const MOST_INI_BYTES = 8 << 20;

export async function fetchServedIni(fetcher: typeof fetch, url: string, most = MOST_INI_BYTES): Promise<ServedFile> {
  let response: Response;
  try {
    response = await fetcher(url, { cache: 'no-store', credentials: 'same-origin' });
  } catch {
    return { status: 0, bytes: new Uint8Array() };
  }
  // Sent elsewhere (a login page in place of the file): the file is there and cannot be read.
  if (response.redirected && !new URL(response.url).pathname.endsWith('/zumlo.ini'))
    return { status: 0, bytes: new Uint8Array() };
  if (response.status !== 200 || !response.body) return { status: response.status, bytes: new Uint8Array() };
  const parts: Uint8Array[] = [];
  let size = 0;
  try {
    const reader = response.body.getReader();
    while (size <= most) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
    }
    await reader.cancel().catch(() => undefined);
  } catch {
    // A body cut off is a file that could not be read.
    return { status: 0, bytes: new Uint8Array() };
  }
  const bytes = new Uint8Array(Math.min(size, most + 1));
  let at = 0;
  for (const part of parts) {
    const take = Math.min(part.length, bytes.length - at);
    bytes.set(part.subarray(0, take), at);
    at += take;
  }
  return { status: 200, bytes };
}

// The tries kept in the browser, so that a reload does not lift a lock: in the given storage
// (the page's localStorage) where it can be written, else only for as long as the page lives.
export class TriesStore {
  static readonly KEY = 'zumlo-teacher-tries';
  private memory = '';

  constructor(private readonly storage: Pick<Storage, 'getItem' | 'setItem'> | null) {}

  load(): string {
    try {
      const kept = this.storage?.getItem(TriesStore.KEY);
      if (kept != null) return kept;
    } catch {
      // storage closed: what this page counted
    }
    return this.memory;
  }

  save(text: string): void {
    this.memory = text;
    try {
      this.storage?.setItem(TriesStore.KEY, text);
    } catch {
      // storage closed or full: kept in memory
    }
  }
}

// The part of libsodium the check needs.
export interface PasswordChecker {
  crypto_pwhash_str_verify(hash: string, password: string): boolean;
}

// libsodium's sumo build (the plain one lacks crypto_pwhash), loaded when first needed.
export async function loadSodium(): Promise<PasswordChecker> {
  const sodium = (await import('libsodium-wrappers-sumo')).default;
  await sodium.ready;
  return sodium;
}

// Whether `password` is the one `hash` was made from; 'unavailable' when libsodium could not be
// loaded (nothing then opens).
export async function checkPassword(
  load: () => Promise<PasswordChecker>,
  hash: string,
  password: string,
): Promise<boolean | 'unavailable'> {
  let sodium: PasswordChecker;
  try {
    sodium = await load();
  } catch {
    return 'unavailable';
  }
  try {
    return hash !== '' && sodium.crypto_pwhash_str_verify(hash, password);
  } catch {
    return false;
  }
}

const DIRECT_BUTTONS: [string, string][] = [
  ['krok', 'LKrokCmd'], ['oznac', 'LOznacCmd'], ['odznac', 'LOdznacCmd'],
  ['vlavo', 'LVlavoCmd'], ['poloz', 'LPolozCmd'], ['zober', 'LZoberCmd'],
];

// Markup with data-text and data-label attributes, which the page fills from the text table in
// the language shown.
function element(html: string): HTMLElement {
  const template = document.createElement('template');
  template.innerHTML = html.trim();
  return template.content.firstElementChild as HTMLElement;
}

const PANEL = `
<section id="teacher-panel" class="teacher-panel" aria-labelledby="teacher-title" hidden>
  <h2 id="teacher-title" data-text="LTeacherModeCaption">Teacher mode</h2>
  <div class="teacher-buttons">
    <button type="button" id="teacher-add-task" data-text="LMIAddLevel">Add task</button>
    <button type="button" id="teacher-rename-task" data-text="LMIRenameLevel">Rename task</button>
    <button type="button" id="teacher-remove-task" data-text="LMIRemoveLevel">Delete task</button>
  </div>
  <label class="teacher-room"><span data-text="LTaskRoomSelector">The task's room</span>
    <select id="teacher-room"></select></label>
  <div class="teacher-buttons">
    <button type="button" id="teacher-add-room" data-text="LMIAddRoom">Add a room</button>
    <button type="button" id="teacher-remove-room" data-text="LMIRemoveRoom">Remove the room</button>
    <label><input type="checkbox" id="teacher-hidden-room"> <span data-text="LMIHiddenRoom">Hidden room</span></label>
  </div>
  <button type="button" id="teacher-rules" data-text="LMITaskRules">Solution and limits…</button>
  <fieldset class="direct">
    <legend data-text="LFPriamyRezim">Direct mode</legend>
    ${DIRECT_BUTTONS.map(([action, text]) => `<button type="button" data-direct="${action}" data-text="${text}"></button>`).join('')}
  </fieldset>
</section>`;

const PASSWORD_DIALOG = `
<dialog id="teacher-password" aria-labelledby="teacher-password-title">
  <h2 id="teacher-password-title" data-text="LTeacherModeCaption">Teacher mode</h2>
  <form method="dialog">
    <label><span data-text="LTeacherPasswordPrompt">Teacher's password:</span>
      <input id="teacher-password-field" type="password" autocomplete="current-password"></label>
    <p id="teacher-password-note" class="note" role="alert"></p>
    <div class="dialog-buttons">
      <button type="submit" id="teacher-unlock" data-text="LTeacherUnlock" value="unlock">Unlock</button>
      <button type="button" id="teacher-password-cancel" data-text="LButtonNenastav">Cancel</button>
    </div>
  </form>
</dialog>`;

const NAME_DIALOG = `
<dialog id="teacher-name" aria-labelledby="teacher-name-title">
  <h2 id="teacher-name-title" data-text="LLevelName">Name of the task</h2>
  <form method="dialog">
    <label><span data-text="LWriteLevelName">Enter the name of the task</span>
      <input id="teacher-name-field" type="text" autocomplete="off" spellcheck="false"></label>
    <div class="dialog-buttons">
      <button type="submit" value="ok" data-text="LWebOk">OK</button>
      <button type="submit" value="cancel" data-text="LButtonNenastav" formnovalidate>Cancel</button>
    </div>
  </form>
</dialog>`;

const RULES_DIALOG = `
<dialog id="teacher-rules-dialog" aria-labelledby="teacher-rules-title">
  <h2 id="teacher-rules-title" data-text="LTaskRulesTitle">The task's solution and limits</h2>
  <form method="dialog" class="teacher-rules">
    <label for="teacher-solution" data-text="LTaskSolutionLabel">The teacher's solution</label>
    <textarea id="teacher-solution" rows="6" spellcheck="false"></textarea>
    <button type="button" id="teacher-make-required" data-text="LTaskMakeRequired">Make required rooms from the solution</button>
    <label for="teacher-max-steps" data-text="LTaskMaxStepsLabel">Most statements in one run</label>
    <input id="teacher-max-steps" type="number" min="0" max="2147483647" step="1">
    <label for="teacher-forbidden" data-text="LTaskForbiddenLabel">Forbidden statements</label>
    <input id="teacher-forbidden" type="text" autocomplete="off" spellcheck="false">
    <label><input type="checkbox" id="teacher-own-command"> <span data-text="LTaskOwnCommandLabel">Own command</span></label>
    <p id="teacher-rules-note" class="note" role="status"></p>
    <div class="dialog-buttons">
      <button type="submit" id="teacher-rules-ok" data-text="LWebOk">OK</button>
      <button type="button" id="teacher-rules-cancel" data-text="LButtonNenastav">Cancel</button>
    </div>
  </form>
</dialog>`;

export class TeacherMode {
  private readonly tries = new TriesStore(safeLocalStorage());
  private lockTimer = 0;
  private checking = false;
  // The served zumlo.ini read; until then teacher mode is not offered.
  private iniRead: Promise<void> = Promise.resolve();
  // Counts every change teacher mode made, so that the page keeps the project after each.
  edits = 0;

  constructor(
    private readonly engine: Engine & TeacherEngine,
    private readonly changed: () => void,
    private readonly message: (title: string, text: string) => void,
    private readonly load: () => Promise<PasswordChecker> = loadSodium,
  ) {
    const tasks = document.querySelector<HTMLElement>('aside.tasks')!;
    tasks.append(element(PANEL));
    document.body.append(element(PASSWORD_DIALOG), element(NAME_DIALOG), element(RULES_DIALOG));
    this.wire(tasks);
  }

  // Reads the zumlo.ini served beside the page; until it is read, the Pause key waits for it.
  readServedIni(fetcher: typeof fetch = fetch.bind(window)): Promise<void> {
    this.iniRead = fetchServedIni(fetcher, new URL('zumlo.ini', document.baseURI).href)
      .then((served) => this.engine.readServedIni(served.status, served.bytes));
    return this.iniRead;
  }

  private text(name: string): string {
    return pageText(this.engine.text(name));
  }

  private wire(tasks: HTMLElement): void {
    const e = this.engine;
    $('input').addEventListener('keydown', (ev) => {
      if (ev.key !== 'Pause') return;
      ev.preventDefault();
      void this.askForTeacherMode();
    });
    // In teacher mode show task switches between editing the room and its required state.
    tasks.addEventListener('click', (ev) => {
      if (!e.admin() || !(ev.target as HTMLElement).closest('#show-task')) return;
      ev.stopPropagation();
      e.toggleEditingRequest();
      this.done();
    }, { capture: true });
    $<HTMLTextAreaElement>('description').addEventListener('input', (ev) => {
      if (!e.admin()) return;
      e.setDescription((ev.target as HTMLTextAreaElement).value);
      this.edits++;
      this.changed();
    });
    $('teacher-add-task').addEventListener('click', async () => {
      const name = await this.askName('');
      this.tell(e.addTask(name ?? ''));
    });
    $('teacher-rename-task').addEventListener('click', async () => {
      const index = e.currentTask();
      const current = e.taskNames()[index];
      if (current === undefined) return;
      const name = await this.askName(current);
      this.tell(e.renameTask(index, name ?? current));
    });
    $('teacher-remove-task').addEventListener('click', () => this.tell(e.removeTask(e.currentTask())));
    $<HTMLSelectElement>('teacher-room').addEventListener('change', (ev) =>
      this.tell(e.selectRoom((ev.target as HTMLSelectElement).selectedIndex)));
    $('teacher-add-room').addEventListener('click', () => this.tell(e.addRoom()));
    $('teacher-remove-room').addEventListener('click', () => this.tell(e.removeRoom()));
    $<HTMLInputElement>('teacher-hidden-room').addEventListener('change', (ev) => {
      e.setRoomHidden((ev.target as HTMLInputElement).checked);
      this.done();
    });
    $('teacher-rules').addEventListener('click', () => this.openRules());
    for (const button of document.querySelectorAll<HTMLButtonElement>('#teacher-panel [data-direct]')) {
      button.addEventListener('click', () => {
        e.direct(button.dataset.direct!);
        this.done();
      });
    }
    this.wirePassword();
    this.wireRules();
  }

  // After a teacher's change: the page brings itself up to date and keeps the project.
  private done(): void {
    this.edits++;
    this.changed();
  }

  // A task operation's message, if any, in a plain message box, as the window shows it.
  private tell(text: string): void {
    this.done();
    if (text) this.message(document.title, text);
  }

  // The Pause key in the input line, as in the window.
  async askForTeacherMode(): Promise<void> {
    const e = this.engine;
    await this.iniRead;
    if (e.startTeacherMode()) {
      this.done();
      return;
    }
    const lock = e.teacherLock();
    if (lock !== 'set') {
      this.message(this.text('LTeacherModeCaption'), e.teacherRefusal());
      return;
    }
    const dialog = $<HTMLDialogElement>('teacher-password');
    $('teacher-password-note').textContent = '';
    $<HTMLInputElement>('teacher-password-field').value = '';
    dialog.showModal();
    this.showLock();
    $('teacher-password-field').focus();
  }

  private wirePassword(): void {
    const dialog = $<HTMLDialogElement>('teacher-password');
    dialog.querySelector('form')!.addEventListener('submit', (ev) => {
      ev.preventDefault();
      void this.tryPassword();
    });
    $('teacher-password-cancel').addEventListener('click', () => dialog.close());
    dialog.addEventListener('close', () => {
      window.clearInterval(this.lockTimer);
      this.lockTimer = 0;
      $('input').focus();
    });
  }

  private async tryPassword(): Promise<void> {
    if (this.checking) return;
    const e = this.engine;
    const field = $<HTMLInputElement>('teacher-password-field');
    const password = field.value;
    field.value = '';
    // The tries another page of the site counted count here too.
    e.takeTeacherTries(this.tries.load(), Date.now());
    if (e.teacherSecondsLocked(Date.now()) > 0) {
      this.showLock();
      return;
    }
    this.checking = true;
    this.setFieldEnabled(false);
    $('teacher-password-note').textContent = this.text('LWebTeacherChecking');
    const matched = await checkPassword(this.load, e.teacherHash(), password);
    this.checking = false;
    this.setFieldEnabled(true);
    if (matched === 'unavailable') {
      $('teacher-password-note').textContent = this.text('LWebTeacherNoCheck');
      return;
    }
    e.takeTeacherTries(this.tries.load(), Date.now());
    const result = e.teacherTry(matched, Date.now());
    this.tries.save(e.teacherTries());
    if (result === 'accepted') {
      $<HTMLDialogElement>('teacher-password').close();
      this.done();
      return;
    }
    if (e.teacherSecondsLocked(Date.now()) > 0) this.showLock();
    else $('teacher-password-note').textContent = this.text('LTeacherPasswordWrong');
    field.focus();
  }

  private setFieldEnabled(enabled: boolean): void {
    $<HTMLInputElement>('teacher-password-field').disabled = !enabled;
    $<HTMLButtonElement>('teacher-unlock').disabled = !enabled;
  }

  // While tries are locked: the seconds left, counted down, with the field and the button
  // disabled; when the lock ends they are enabled again and the field has the keyboard.
  private showLock(): void {
    const e = this.engine;
    e.takeTeacherTries(this.tries.load(), Date.now());
    const words = e.teacherLockMessage(Date.now());
    const locked = words !== '';
    const note = $('teacher-password-note');
    if (locked) {
      note.textContent = words;
      if (!this.lockTimer) this.lockTimer = window.setInterval(() => this.showLock(), 200);
    } else if (this.lockTimer) {
      window.clearInterval(this.lockTimer);
      this.lockTimer = 0;
      note.textContent = '';
    }
    const field = $<HTMLInputElement>('teacher-password-field');
    if (field.disabled === locked) return;
    this.setFieldEnabled(!locked);
    if (!locked) field.focus();
  }

  // The name prompt: the name typed, or null when cancelled.
  private askName(current: string): Promise<string | null> {
    const dialog = $<HTMLDialogElement>('teacher-name');
    const field = $<HTMLInputElement>('teacher-name-field');
    field.value = current;
    dialog.returnValue = '';
    dialog.showModal();
    field.select();
    return new Promise((resolve) =>
      dialog.addEventListener('close', () => resolve(dialog.returnValue === 'ok' ? field.value : null), { once: true }));
  }

  private openRules(): void {
    const e = this.engine;
    $<HTMLTextAreaElement>('teacher-solution').value = e.solution().join('\n');
    $<HTMLInputElement>('teacher-max-steps').value = String(e.maxSteps());
    $<HTMLInputElement>('teacher-forbidden').value = e.forbidden();
    $<HTMLInputElement>('teacher-own-command').checked = e.ownCommand();
    $('teacher-rules-note').textContent = '';
    $<HTMLDialogElement>('teacher-rules-dialog').showModal();
    $('teacher-solution').focus();
  }

  private rulesFields(): [string, number, string, boolean] {
    const steps = $<HTMLInputElement>('teacher-max-steps').valueAsNumber;
    return [
      $<HTMLTextAreaElement>('teacher-solution').value,
      Number.isFinite(steps) ? steps : 0,
      $<HTMLInputElement>('teacher-forbidden').value,
      $<HTMLInputElement>('teacher-own-command').checked,
    ];
  }

  private wireRules(): void {
    const dialog = $<HTMLDialogElement>('teacher-rules-dialog');
    $('teacher-make-required').addEventListener('click', () => {
      $('teacher-rules-note').textContent = this.engine.makeRequiredRooms(...this.rulesFields());
      this.done();
    });
    // OK, or Enter in a field, as the window's default button.
    dialog.querySelector('form')!.addEventListener('submit', (ev) => {
      ev.preventDefault();
      const refusal = this.engine.setTaskRules(...this.rulesFields());
      if (refusal) {
        $('teacher-rules-note').textContent = refusal;
        $('teacher-forbidden').focus();
        return;
      }
      dialog.close();
      this.done();
    });
    $('teacher-rules-cancel').addEventListener('click', () => dialog.close());
    dialog.addEventListener('close', () => $('input').focus());
  }

  // The project's bytes to keep in the browser: a required state being edited stays so.
  keptProject(): Uint8Array {
    return this.engine.keptProject().slice();
  }

  // Brings the teacher's controls up to date with the engine; `running` while a run goes on.
  refresh(running: boolean): void {
    const e = this.engine;
    const admin = e.admin();
    $('teacher-panel').hidden = !admin;
    const description = $<HTMLTextAreaElement>('description');
    description.readOnly = !admin;
    if (!admin) return;
    $('show-task').textContent = pageText(e.requestCaption());
    const rooms = e.roomNames();
    const select = $<HTMLSelectElement>('teacher-room');
    const same = rooms.length === select.options.length && rooms.every((n, i) => select.options[i].text === n);
    if (!same) select.replaceChildren(...rooms.map((n) => new Option(n)));
    select.selectedIndex = e.currentRoom();
    const hidden = $<HTMLInputElement>('teacher-hidden-room');
    hidden.checked = e.roomHidden();
    hidden.disabled = running || e.currentRoom() === 0;
    $<HTMLButtonElement>('teacher-remove-room').disabled = running || e.currentRoom() === 0;
    for (const id of ['teacher-add-task', 'teacher-rename-task', 'teacher-remove-task', 'teacher-room',
                      'teacher-add-room', 'teacher-rules', 'show-task'])
      ($(id) as HTMLButtonElement).disabled = running;
    const listed = e.taskNames().length > 0;
    $<HTMLButtonElement>('teacher-rename-task').disabled = running || !listed;
    $<HTMLButtonElement>('teacher-remove-task').disabled = running || !listed;
  }
}

function safeLocalStorage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}
