// The command dictionary on the page, as the window's: the list of the session's own commands
// and conditions, the editor of the chosen one, new, delete and rename with the core's name
// rules, and the hint line of the first statement that does not parse. Opened by F4 and the
// tool bar's button; every edit is the definition at once (the engine's), so that the input
// line runs it and the page keeps it.

import type { Engine } from './engine';
import { DefinitionEditor } from './dictionary_editor';
import { pageText } from './language';

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

// How long the page waits after the last keystroke before it keeps the project.
export const KEEP_DELAY_MS = 400;

// Calls `f` once `delay` milliseconds passed without a further call; `flush` calls it at once
// when a call waits.
export class Debounce {
  private timer: ReturnType<typeof setTimeout> | null = null;
  constructor(private readonly f: () => void, private readonly delay: number) {}
  call(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = setTimeout(() => this.flush(), this.delay);
  }
  flush(): void {
    if (this.timer === null) return;
    clearTimeout(this.timer);
    this.timer = null;
    this.f();
  }
}

// The words of a dialog's answer: the value of the button that closed it, '' for Esc.
function answer(dialog: HTMLDialogElement): Promise<string> {
  dialog.returnValue = '';
  dialog.showModal();
  return new Promise((resolve) => dialog.addEventListener('close', () => resolve(dialog.returnValue), { once: true }));
}

export class Dictionary {
  private readonly dialog = $<HTMLDialogElement>('dictionary');
  private readonly list = $<HTMLSelectElement>('dictionary-list');
  private readonly editor: DefinitionEditor;
  private readonly keep: Debounce;
  private enabled = true;
  // The dictionary's changes the page has shown (DictionaryChanges), and whether the list's
  // choice comes from the mouse.
  private shown = -1;
  private pointer = false;

  // `changed` is told after every change of the dictionary (for keeping, at most every
  // KEEP_DELAY_MS while typing); `message` shows a box.
  constructor(
    private readonly engine: Engine,
    changed: () => void,
    private readonly message: (title: string, text: string) => void,
  ) {
    this.keep = new Debounce(changed, KEEP_DELAY_MS);
    this.editor = new DefinitionEditor($('dictionary-editor'), (text) => this.edited(text), (caret) => {
      engine.keepCaret(caret);
      this.shown = engine.dictionaryChanges();
    });
    $('dictionary-open').addEventListener('click', () => this.open());
    document.addEventListener('keydown', (ev) => {
      if (ev.key === 'F4' && !ev.altKey && !ev.ctrlKey && !ev.metaKey) {
        ev.preventDefault();
        if (!document.querySelector('dialog[open]')) this.open();
      }
    });
    $('dictionary-new').addEventListener('click', () => void this.newCommand());
    $('dictionary-delete').addEventListener('click', () => void this.deleteCommand());
    $('dictionary-rename').addEventListener('click', () => void this.renameCommand());
    $('dictionary-close').addEventListener('click', () => this.dialog.close());
    // A click in the list opens the definition in the editor, which takes the focus; the
    // keyboard's arrows walk the list and Enter goes to the editor.
    this.list.addEventListener('pointerdown', () => { this.pointer = true; });
    this.list.addEventListener('change', () => {
      this.engine.chooseCommand(this.list.selectedIndex);
      this.showItem();
      if (this.pointer && this.engine.dictionaryItem() >= 0) this.editor.focus();
      this.pointer = false;
    });
    this.list.addEventListener('keydown', (ev) => {
      if (ev.key === 'Enter' && this.engine.dictionaryItem() >= 0) {
        ev.preventDefault();
        this.editor.focus();
      }
    });
    this.dialog.addEventListener('close', () => this.keep.flush());
    // A page closed or hidden keeps what was typed last.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') this.keep.flush();
    });
    window.addEventListener('pagehide', () => this.keep.flush());
  }

  // Off while a run goes on, as the window's menu item and tool button.
  setEnabled(enabled: boolean): void {
    this.enabled = enabled;
    $<HTMLButtonElement>('dictionary-open').disabled = !enabled;
  }

  // Shows the dictionary anew when something else changed it while it is open (a project
  // dropped on the page).
  sync(): void {
    if (this.dialog.open && this.engine.dictionaryChanges() !== this.shown) this.showItem();
  }

  open(): void {
    if (!this.enabled || this.dialog.open || this.engine.running()) return;
    this.showItem();
    this.dialog.showModal();
    // The learner starts typing in the definition shown, or makes the first one.
    if (this.engine.dictionaryItem() >= 0) this.editor.focus();
    else $('dictionary-new').focus();
  }

  // The texts anew in the current language (the page's own data-text elements follow already):
  // the editor's words and labels, the title and the hint.
  reloadLang(): void {
    const text = (name: string) => pageText(this.engine.text(name));
    this.editor.setLabels(text('LAccCmdEditName'), `${text('LAccCmdEditDesc')} ${text('LWebCmdEditKeys')}`);
    this.editor.setWords(this.engine.editorWords());
    this.showTitleAndHint(this.engine.definitionHint());
  }

  private keepNow(): void {
    this.keep.call();
    this.keep.flush();
  }

  private edited(text: string): void {
    this.showTitleAndHint(this.engine.editDefinition(text));
    this.shown = this.engine.dictionaryChanges();
    this.keep.call();
  }

  // The list, the editor and the title as the engine has them now.
  private showItem(): void {
    const names = this.engine.commandNames();
    const same = names.length === this.list.options.length && names.every((n, i) => this.list.options[i].text === n);
    if (!same) this.list.replaceChildren(...names.map((n) => new Option(n)));
    const item = this.engine.dictionaryItem();
    this.list.selectedIndex = item;
    this.editor.setWords(this.engine.editorWords());
    this.editor.setEnabled(item >= 0);
    this.editor.show(this.engine.definitionText(), this.engine.definitionCaret());
    $<HTMLButtonElement>('dictionary-delete').disabled = item < 0;
    $<HTMLButtonElement>('dictionary-rename').disabled = item < 0;
    this.showTitleAndHint(this.engine.definitionHint());
    this.shown = this.engine.dictionaryChanges();
  }

  private showTitleAndHint(hint: string): void {
    $('dictionary-title').textContent = this.engine.dictionaryTitle();
    const line = $('dictionary-hint');
    line.textContent = hint;
    line.hidden = hint === '';
  }

  // The name box: its title, and the name typed; null when cancelled.
  private async askName(title: string): Promise<string | null> {
    const dialog = $<HTMLDialogElement>('dictionary-name');
    const field = $<HTMLInputElement>('dictionary-name-input');
    $('dictionary-name-title').textContent = title;
    field.value = '';
    const shown = answer(dialog);
    field.focus();
    return (await shown) === 'ok' ? field.value : null;
  }

  // A box over the dictionary; the focus comes back to `after` once it is closed.
  private tell(text: string, after: HTMLElement): void {
    this.message(document.title, text);
    $('message').addEventListener('close', () => after.focus(), { once: true });
  }

  private async newCommand(): Promise<void> {
    const name = await this.askName(pageText(this.engine.text('LNovyPrikaz')));
    if (name === null) return;
    const refused = this.engine.newCommand(name);
    if (refused) {
      this.tell(refused, $('dictionary-new'));
      return;
    }
    this.showItem();
    this.editor.focus();
    this.keepNow();
  }

  private async renameCommand(): Promise<void> {
    const item = this.engine.dictionaryItem();
    if (item < 0) return;
    const old = this.engine.commandNames()[item];
    const name = await this.askName(pageText(this.engine.text('LPremenovaniePrikazu')) + old);
    if (name === null) return;
    const refused = this.engine.renameCommand(name);
    if (refused.length === 2) {
      this.tell(refused[1], $('dictionary-rename'));
      return;
    }
    // The list's name and the first line of the text follow; the rest of the editor stays.
    this.list.options[item].text = this.engine.commandNames()[item];
    this.editor.setWords(this.engine.editorWords());
    this.editor.replace(this.engine.definitionText());
    this.showTitleAndHint(this.engine.definitionHint());
    this.shown = this.engine.dictionaryChanges();
    this.keepNow();
  }

  private async deleteCommand(): Promise<void> {
    if (this.engine.dictionaryItem() < 0) return;
    const dialog = $<HTMLDialogElement>('dictionary-confirm');
    $('dictionary-confirm-text').textContent = this.engine.deleteQuestion();
    const shown = answer(dialog);
    // No is the default, as in the window.
    $('dictionary-confirm-no').focus();
    if ((await shown) !== 'yes') return;
    this.engine.deleteCommand();
    this.showItem();
    if (this.engine.dictionaryItem() >= 0) this.list.focus();
    else $('dictionary-new').focus();
    this.keepNow();
  }
}
