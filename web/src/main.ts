// The page: the engine, the room picture, the input line and the history, the run controls and
// the debug panel, the task list, in the language of the core's text table.

import { PageAccess } from './access';
import { CoursePanel } from './course';
import { Dictionary } from './dictionary';
import { loadEngine, type Engine } from './engine';
import { chooseLanguage, pageText, type Language } from './language';
import { LineHistory } from './line_history';
import { splitLit } from './lit_line';
import { RoomView } from './room_view';
import { watchPixelRatio } from './hidpi';
import { RunDriver, browserScheduler } from './run_driver';
import { SettingsDialog } from './settings';
import { ProjectStore } from './storage';
import { TaskPanel } from './tasks';
import { TeacherMode, type TeacherEngine } from './teacher';

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

const DEBUG_LABELS = ['LLastCmdDesc', 'LNextCmdDesc', 'LIterationDesc', 'LStenaDesc', 'LTehlaDesc', 'LZnackaDesc', 'LVolnoDesc'];

class Page {
  private readonly input = $<HTMLInputElement>('input');
  private readonly historyBox = $<HTMLDivElement>('history');
  private readonly lines = new LineHistory();
  // The history's lines on the page, and the number of lines the engine appended before them.
  private readonly historyRows: HTMLDivElement[] = [];
  private litRow: HTMLDivElement | null = null;
  private readonly store = new ProjectStore();
  // What the project was last kept as: the picture, the task and the history's length then.
  private keptState = '';
  private restoring = true;
  private readonly room: RoomView;
  private readonly driver: RunDriver;
  private readonly tasks: TaskPanel;
  private readonly settings: SettingsDialog;
  private readonly access: PageAccess;
  private readonly course: CoursePanel;
  private readonly dictionary: Dictionary;
  readonly teacher: TeacherMode;

  constructor(private readonly engine: Engine, language: Language) {
    this.room = new RoomView($<HTMLCanvasElement>('room'), engine, () => !engine.running(), () => this.update());
    this.driver = new RunDriver(engine, browserScheduler(), () => this.update());
    this.tasks = new TaskPanel(engine, () => this.update(), (title, text) => this.message(title, text));
    this.settings = new SettingsDialog(engine, () => this.update());
    this.access = new PageAccess(engine);
    this.course = new CoursePanel(engine, (b, n) => this.tasks.openBytes(b, n), (t) => this.tasks.choose(t), (title, text) => this.message(title, text));
    this.dictionary = new Dictionary(engine, () => this.update(), (title, text) => this.message(title, text));
    this.teacher = new TeacherMode(engine as Engine & TeacherEngine, () => this.update(), (title, text) => this.message(title, text));
    this.wire();
    this.setLanguage(language);
    new ResizeObserver(() => this.room.fit()).observe($('room'));
    watchPixelRatio(() => this.room.fit());
    this.room.fit();
    this.update();
    this.input.focus();
  }

  private wire(): void {
    const e = this.engine;
    this.input.addEventListener('keydown', (ev) => {
      if (ev.key === 'Enter') {
        ev.preventDefault();
        this.typeLine();
      } else if (ev.key === 'ArrowUp' || ev.key === 'ArrowDown') {
        ev.preventDefault();
        this.input.value = ev.key === 'ArrowUp' ? this.lines.up() : this.lines.down();
        const end = this.input.value.length;
        this.input.setSelectionRange(end, end);
      }
    });
    const act = (id: string, f: () => void) =>
      $(id).addEventListener('click', () => {
        f();
        this.afterAction();
      });
    act('stop', () => e.stop());
    act('pause', () => e.pause());
    act('step', () => e.step());
    act('back', () => e.back());
    act('continue', () => e.continueRun());
    act('debug-stop', () => e.stop());
    // Esc stops a run (and continues a paused one, as closing the debug window does); F8 pauses.
    document.addEventListener('keydown', (ev) => {
      if (ev.key === 'Escape' && e.running()) {
        ev.preventDefault();
        if (e.debugWindowVisible()) e.continueRun();
        else e.stop();
        this.afterAction();
      } else if (ev.key === 'F8' && e.stopWindowVisible()) {
        ev.preventDefault();
        e.pause();
        this.afterAction();
      }
    });
    $<HTMLSelectElement>('language').addEventListener('change', (ev) => {
      const code = (ev.target as HTMLSelectElement).value as Language;
      localStorage.setItem('zumlo-language', code);
      this.setLanguage(code);
    });
  }

  private typeLine(): void {
    const line = this.input.value;
    if (!this.engine.inputEnabled()) return;
    this.input.value = '';
    const before = this.historyRows.length;
    if (this.engine.typeLine(line)) {
      // The typed line as the engine tidied it, which is the history's line.
      this.takeHistory();
      const row = this.historyRows[this.engine.typedLineIndex()] ?? this.historyRows[before];
      if (row) this.lines.add(row.dataset.line ?? line.trim());
    }
    this.afterAction();
  }

  private afterAction(): void {
    this.update();
    this.driver.kick();
  }

  private takeHistory(): void {
    const lines = this.engine.takeHistory();
    const first = this.historyRows.length;
    for (const line of lines) {
      const row = document.createElement('div');
      row.dataset.line = line;
      row.textContent = line;
      this.historyBox.append(row);
      this.historyRows.push(row);
    }
    this.historyBox.scrollTop = this.historyBox.scrollHeight;
    this.access.historyAdded(lines, first);
  }

  // Brings the page up to date with the engine after anything it did.
  update(): void {
    const e = this.engine;
    this.takeHistory();
    this.room.show();
    this.lightNextStatement();
    const running = e.running();
    $('stop-panel').hidden = !e.stopWindowVisible();
    $('debug-panel').hidden = !e.debugWindowVisible();
    $<HTMLButtonElement>('back').disabled = !e.canStepBack();
    if (e.debugWindowVisible()) this.showDebugValues();
    const wasDisabled = this.input.disabled;
    this.input.disabled = !e.inputEnabled();
    if (wasDisabled && !this.input.disabled) this.input.focus();
    this.tasks.setEnabled(!running);
    this.settings.setEnabled(!running);
    this.course.setEnabled(!running);
    this.dictionary.setEnabled(!running);
    this.dictionary.sync();
    if (!running) this.tasks.refresh();
    this.teacher.refresh(running);
    $<HTMLButtonElement>('open').disabled = running;
    // The room in words, the keyboard on a pause.
    this.access.update();
    const error = e.takeError();
    if (error.length === 2) {
      this.access.tell(error[1]);
      this.message(error[0], error[1]);
    }
    if (!running) this.keep();
  }

  // Keeps the project in the browser once anything changed since the last time and no run is
  // going on (a run is kept when it ends).
  private keep(): void {
    if (this.restoring) return;
    const state = this.stateKey();
    if (state === this.keptState) return;
    this.keptState = state;
    void this.store.keep({
      bytes: this.teacher.keptProject(),
      name: this.tasks.openedName,
      task: this.engine.currentTask(),
    });
  }

  // Settles once what the page kept so far is written.
  written(): Promise<unknown> {
    return this.store.written();
  }

  private stateKey(): string {
    return `${this.engine.frame()}/${this.engine.currentTask()}/${this.historyRows.length}/${this.tasks.openedName}/${this.engine.dictionaryChanges()}/${this.teacher.edits}`;
  }

  // A project kept from the last time the page was open is offered back; the answer no forgets it.
  // What the page shows then is not kept again until it changes.
  async offerRestore(): Promise<void> {
    const kept = await this.store.kept();
    if (kept) {
      const dialog = $<HTMLDialogElement>('restore');
      const name = kept.name || pageText(this.engine.text('LMsgNoSavedTitle'));
      $('restore-text').textContent = pageText(this.engine.text('LWebRestore')).replace('%1', name);
      dialog.returnValue = '';
      dialog.showModal();
      const answer = await new Promise<string>((resolve) =>
        dialog.addEventListener('close', () => resolve(dialog.returnValue), { once: true }));
      if (answer === 'yes') {
        const problem = await this.tasks.restoreBytes(kept.bytes, kept.name);
        if (problem) this.message(pageText(this.engine.text('LMenuOtvoritProjekt')), problem);
        else if (kept.task > 0) this.tasks.choose(kept.task);
      } else {
        await this.store.forget();
      }
    }
    this.update();
    this.keptState = this.stateKey();
    this.restoring = false;
    this.input.focus();
  }

  private lightNextStatement(): void {
    const place = this.engine.nextPlace();
    const row = place && !place.inDefinition ? this.historyRows[this.engine.typedLineIndex()] : undefined;
    if (this.litRow && this.litRow !== row) {
      this.litRow.textContent = this.litRow.dataset.line ?? '';
      this.litRow = null;
    }
    if (!row || !place) return;
    const parts = splitLit(row.dataset.line ?? '', place.offset, place.length);
    const lit = document.createElement('mark');
    lit.className = 'lit';
    lit.textContent = parts.lit;
    row.replaceChildren(parts.before, lit, parts.after);
    this.litRow = row;
  }

  private showDebugValues(): void {
    const values = this.engine.debugValues();
    const list = $('debug-values');
    list.replaceChildren();
    DEBUG_LABELS.forEach((name, i) => {
      const dt = document.createElement('dt');
      dt.textContent = pageText(this.engine.text(name));
      const dd = document.createElement('dd');
      dd.textContent = values[i] ?? '';
      list.append(dt, dd);
    });
  }

  private setLanguage(code: Language): void {
    this.engine.setLanguage(code);
    document.documentElement.lang = code;
    $<HTMLSelectElement>('language').value = code;
    for (const el of document.querySelectorAll<HTMLElement>('[data-text]'))
      el.textContent = pageText(this.engine.text(el.dataset.text!));
    for (const el of document.querySelectorAll<HTMLElement>('[data-title]'))
      el.title = pageText(this.engine.text(el.dataset.title!));
    for (const el of document.querySelectorAll<HTMLElement>('[data-label]'))
      el.setAttribute('aria-label', pageText(this.engine.text(el.dataset.label!)));
    for (const el of document.querySelectorAll<HTMLElement>('[data-description]'))
      el.setAttribute('aria-description', pageText(this.engine.text(el.dataset.description!)));
    this.tasks.refresh();
    this.access.setLanguage();
    this.course.showGuides(code);
    this.dictionary.reloadLang();
    this.update();
  }

  message(title: string, text: string): void {
    $('message-title').textContent = title;
    $('message-text').textContent = text;
    const dialog = $<HTMLDialogElement>('message');
    if (!dialog.open) dialog.showModal();
  }
}

async function start(): Promise<void> {
  const language = chooseLanguage(location.search, localStorage.getItem('zumlo-language'), navigator.languages);
  const canvas = $<HTMLCanvasElement>('room');
  const engine = await loadEngine(Math.max(1, canvas.clientWidth), Math.max(1, canvas.clientHeight));
  const page = new Page(engine, language);
  void page.teacher.readServedIni();
  // For the browser tests and the curious: the engine and the page.
  Object.assign(window, { zumlo: { engine, page } });
  document.body.dataset.ready = 'true';
  await page.offerRestore();
  document.body.dataset.restored = 'true';
}

void start();
