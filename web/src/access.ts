// The page for the keyboard and for screen readers, as the window is: the Tab order of the
// window (input line, history, description, Show task, Refresh task, task list, then the rest of
// the page), the window's keys that a browser leaves to the page, the keyboard back in the input
// line after the task buttons, a list click, a project opened and a closed dialog, in the history
// while a run has the input line, and on Next command when a run pauses; the room in words (the
// picture's name and description, and a live region that tells a slow run's room at a pace a
// screen reader can follow), a solved task's item described so, and the status line that tells
// what a run reported ("Task solved.") or the error it ended with.

import type { Engine } from './engine';
import { pageText } from './language';
import { PROJECT_OPENED } from './tasks';

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

// The window's Tab order; every other control follows in the page's order.
export const TAB_ORDER = ['input', 'history', 'description', 'show-task', 'refresh-task', 'task-list'];

// The window's keys a browser leaves to the page, each pressing the button of `id`: Ctrl+O and
// Ctrl+S (Cmd on a Mac) open and save. The window's Ctrl+T and Ctrl+R open a tab and reload the
// page in a browser, so Show task and Refresh task take Alt with the same letters. `shown` is
// the key as hints and aria-keyshortcuts write it.
export interface PageKey { id: string; code: string; modifier: 'ctrl' | 'alt'; shown: string; aria: string }
export const PAGE_KEYS: readonly PageKey[] = [
  { id: 'open', code: 'KeyO', modifier: 'ctrl', shown: 'Ctrl+O', aria: 'Control+O Meta+O' },
  { id: 'save', code: 'KeyS', modifier: 'ctrl', shown: 'Ctrl+S', aria: 'Control+S Meta+S' },
  { id: 'show-task', code: 'KeyT', modifier: 'alt', shown: 'Alt+T', aria: 'Alt+T' },
  { id: 'refresh-task', code: 'KeyR', modifier: 'alt', shown: 'Alt+R', aria: 'Alt+R' },
];
const TASK_BUTTONS = ['show-task', 'refresh-task'];

// The least time between two things the room's live region tells while a run goes on by itself.
export const WORDS_GAP_MS = 1500;

// What the room's live region tells and when. While a run goes on by itself the region follows
// the room at most once every `gap` milliseconds, the latest room held back until then; a paused
// run's step, a run's end and any change between runs are told at once. The same words are not
// told twice in a row, and the room's name only when it differs from the one told last.
export class WordsPacer {
  private told = '';
  private toldName = '';
  private toldAt = -Infinity;
  private held: string[] | null = null;

  constructor(private readonly gap = WORDS_GAP_MS) {}

  // The room's words (name, then sentences) at `now`; `free` while a run goes on by itself.
  // The text to tell now, or null (nothing new, or held back: see due).
  offer(words: readonly string[], now: number, free: boolean): string | null {
    if (free && now - this.toldAt < this.gap) {
      this.held = [...words];
      return null;
    }
    this.held = null;
    return this.tell(words, now);
  }

  // Milliseconds until the words held back may be told; null when none are held.
  due(now: number): number | null {
    return this.held ? Math.max(0, this.toldAt + this.gap - now) : null;
  }

  // The words held back, once their time has come; null otherwise.
  release(now: number): string | null {
    const held = this.held;
    if (!held || now - this.toldAt < this.gap) return null;
    this.held = null;
    return this.tell(held, now);
  }

  // Forgets what was told (another language: everything is new).
  reset(): void {
    this.told = '';
    this.toldName = '';
    this.toldAt = -Infinity;
    this.held = null;
  }

  private tell(words: readonly string[], now: number): string | null {
    const name = words[0] ?? '';
    const sentences = words.slice(1).join(' ');
    const text = name !== this.toldName ? [name, sentences].filter((s) => s !== '').join(' ') : sentences;
    if (sentences === this.told && name === this.toldName) return null;
    this.told = sentences;
    this.toldName = name;
    this.toldAt = now;
    return text;
  }
}

// Whether a key press is one of the page's keys: the id of its button, or null.
export function pageKey(e: Pick<KeyboardEvent, 'code' | 'altKey' | 'ctrlKey' | 'metaKey' | 'shiftKey'>): string | null {
  if (e.shiftKey) return null;
  const ctrl = (e.ctrlKey || e.metaKey) && !e.altKey && !(e.ctrlKey && e.metaKey);
  const alt = e.altKey && !e.ctrlKey && !e.metaKey;
  if (!ctrl && !alt) return null;
  return PAGE_KEYS.find((k) => k.code === e.code && k.modifier === (ctrl ? 'ctrl' : 'alt'))?.id ?? null;
}

export class PageAccess {
  private readonly input = $<HTMLInputElement>('input');
  private readonly status = $<HTMLElement>('status');
  private readonly pacer = new WordsPacer();
  private frame = -1;
  private debugShown = false;
  private inputOff = false;
  private keyInPanel = false;
  // The open project as the page shows it (its caption and task names); null until known.
  private project: string | null = null;
  private releaseTimer: ReturnType<typeof setTimeout> | null = null;
  private statusTimer: ReturnType<typeof setTimeout> | null = null;
  private report: string | null = null;

  constructor(private readonly engine: Engine) {
    TAB_ORDER.forEach((id, i) => { $(id).tabIndex = i + 1; });
    for (const { id, aria } of PAGE_KEYS) $(id)?.setAttribute('aria-keyshortcuts', aria);
    // The browser's own open and save do not come while a run goes on or a dialog is open either.
    document.addEventListener('keydown', (ev) => {
      const id = pageKey(ev);
      if (!id) return;
      ev.preventDefault();
      const button = $<HTMLButtonElement>(id);
      if (button && !button.disabled && !document.querySelector('dialog[open]')) button.click();
    });
    // The task buttons and a click in the task list give the keyboard back to the input line;
    // the arrow keys in the list keep it there.
    for (const id of TASK_BUTTONS) $(id).addEventListener('click', () => this.returnFocus());
    $('task-list').addEventListener('click', (ev) => { if (ev.detail > 0) this.returnFocus(); });
    $('save').addEventListener('click', () => this.returnFocus());
    $('file').addEventListener('change', () => setTimeout(() => this.returnFocus(), 0));
    // Any project opened, the same file picked again too.
    document.addEventListener(PROJECT_OPENED, () => setTimeout(() => this.returnFocus(), 0));
    // A dialog closed gives the keyboard back to the input line (the 'close' of any dialog).
    document.addEventListener('close', (ev) => {
      if (ev.target instanceof HTMLDialogElement) this.returnFocus();
    }, true);
  }

  // The keyboard in the input line, unless a dialog is open or the line is off.
  returnFocus(): void {
    if (this.input.disabled || document.querySelector('dialog[open]')) return;
    this.input.focus();
  }

  // After the page was brought up to date with the engine.
  update(): void {
    const e = this.engine;
    const frame = e.frame();
    if (frame !== this.frame) {
      this.frame = frame;
      const words = e.roomWords();
      const room = $('room');
      room.setAttribute('aria-label', words[0] ?? '');
      room.setAttribute('aria-description', [...words.slice(1), ...e.roomRows()].join('\n'));
      this.say(this.pacer.offer(words, performance.now(), e.running() && !e.debugWindowVisible()));
    } else if (!e.running() || e.debugWindowVisible()) {
      // A run ended or paused on a frame held back: told now.
      this.say(this.pacer.offer(e.roomWords(), performance.now(), false));
    }
    this.scheduleRelease();
    this.describeSolved();
    // Another project opened (by the open button's picker, a file input, the course, a drop)
    // gives the keyboard to the input line.
    const project = [e.caption(), ...e.taskNames()].join('\n');
    if (this.project !== null && project !== this.project) this.returnFocus();
    this.project = project;
    // The input line going off with the keyboard in it (a run begins) hands the keyboard on to
    // the history, as the window's focus chain does; the line takes it back when the run ends.
    const off = this.input.disabled;
    const before = document.activeElement;
    if (off && !this.inputOff && (before === this.input || before === document.body))
      $('history').focus({ preventScroll: true });
    this.inputOff = off;
    // A pause puts the keyboard on Next command, and so does a button of the panel going off
    // with the keyboard on it (Back at the first statement).
    const debug = e.debugWindowVisible();
    const panel = $('debug-panel');
    const active = document.activeElement as HTMLElement | null;
    const lost = !active || active === document.body || (panel.contains(active) && (active as HTMLButtonElement).disabled);
    if (debug && (!this.debugShown || (this.keyInPanel && lost))) $('step').focus();
    this.debugShown = debug;
    this.keyInPanel = debug && panel.contains(document.activeElement);
  }

  // The language changed: the room is told anew, the key hints follow.
  setLanguage(): void {
    this.pacer.reset();
    this.frame = -1;
    // A project never saved has its caption in the language: no other project for that.
    this.project = null;
    for (const { id, shown } of PAGE_KEYS) {
      const button = $(id);
      if (!button) continue;
      const hint = button.dataset.description ? pageText(this.engine.text(button.dataset.description)) : button.textContent?.trim();
      button.title = hint ? `${hint} (${shown})` : shown;
    }
    this.status.setAttribute('aria-label', pageText(this.engine.text('LAccStatusName')));
  }

  // History lines appended from `first` on (their numbers over all lines): what a run reports
  // there ("Task solved.", a room that is not right yet, an error) goes to the status line too,
  // as in the window; every line but the typed one is such a report. An error's line gives way
  // to its message (tell) in the same update.
  historyAdded(lines: readonly string[], first: number): void {
    const typed = this.engine.typedLineIndex();
    lines.forEach((line, i) => {
      if (first + i !== typed) this.tell(line);
    });
  }

  // The status line: what the last run ended with. The last text told while the page handles one
  // event is the one shown (an error's history line gives way to its message); the same words
  // again are told again (the line emptied first).
  tell(text: string): void {
    const queued = this.report !== null;
    this.report = text;
    if (queued) return;
    queueMicrotask(() => {
      const told = this.report ?? '';
      this.report = null;
      if (this.statusTimer) clearTimeout(this.statusTimer);
      if (this.status.textContent !== told) {
        this.status.textContent = told;
        return;
      }
      this.status.textContent = '';
      this.statusTimer = setTimeout(() => { this.status.textContent = told; }, 100);
    });
  }

  // A solved task's item says "Task solved." as its description and its hint, as the window's.
  private describeSolved(): void {
    const marks = this.engine.solvedMarks();
    const options = $<HTMLSelectElement>('task-list').options;
    if (options.length !== marks.length) return;
    const solved = pageText(this.engine.text('LTaskSolved'));
    marks.forEach((marked, i) => {
      const told = marked ? solved : '';
      if (options[i].title === told) return;
      options[i].title = told;
      if (told) options[i].setAttribute('aria-description', told);
      else options[i].removeAttribute('aria-description');
    });
  }

  private say(text: string | null): void {
    if (text !== null) $('room-words').textContent = text;
  }

  private scheduleRelease(): void {
    const due = this.pacer.due(performance.now());
    if (due === null || this.releaseTimer) return;
    this.releaseTimer = setTimeout(() => {
      this.releaseTimer = null;
      this.say(this.pacer.release(performance.now()));
      this.scheduleRelease();
    }, due);
  }
}
