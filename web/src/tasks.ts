// The project and its tasks: opening a .zpf (the button's file picker, or a file dropped on the
// page), the task list, the description, show task (the required state with what differs
// outlined, or the room a check found wrong) and refresh task; saving back to the opened file
// or downloading (save_file).

import type { Engine } from './engine';
import { pageText } from './language';
import { ProjectFile, browserHandleStore, type FilePickers } from './save_file';

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

// The event on the document after a project was opened, by any way.
export const PROJECT_OPENED = 'zumlo-project-opened';

export class TaskPanel {
  private readonly list = $<HTMLSelectElement>('task-list');
  private readonly file = $<HTMLInputElement>('file');
  private enabled = true;
  openedName = '';
  readonly projectFile = new ProjectFile(window as unknown as FilePickers, browserHandleStore());

  constructor(
    private readonly engine: Engine,
    private readonly changed: () => void,
    private readonly message: (title: string, text: string) => void,
  ) {
    $('open').addEventListener('click', () => {
      if (this.projectFile.canPick()) void this.openPicked();
      else this.file.click();
    });
    this.file.addEventListener('change', () => {
      const chosen = this.file.files?.[0];
      if (chosen) void this.open(chosen);
      this.file.value = '';
    });
    document.addEventListener('dragover', (e) => {
      if (e.dataTransfer?.types.includes('Files')) e.preventDefault();
    });
    document.addEventListener('drop', (e) => {
      const dropped = e.dataTransfer?.files?.[0];
      if (!dropped) return;
      e.preventDefault();
      if (this.enabled) void this.open(dropped);
    });
    this.list.addEventListener('change', () => this.choose(this.list.selectedIndex));
    $('refresh-task').addEventListener('click', () => {
      const text = this.engine.refreshTask();
      if (text) this.message(document.title, text);
      this.refresh();
      this.changed();
    });
    $('show-task').addEventListener('click', () => this.showTask());
    $('save').addEventListener('click', () => void this.save());
  }

  setEnabled(enabled: boolean): void {
    this.enabled = enabled;
    for (const id of ['task-list', 'show-task', 'refresh-task', 'save'])
      ($(id) as HTMLButtonElement | HTMLSelectElement).disabled = !enabled;
  }

  // The task list's choice of task `index` (from 0).
  choose(index: number): void {
    if (index < 0 || index >= this.engine.taskNames().length) return;
    const text = this.engine.chooseTask(index);
    if (text) this.message(document.title, text);
    this.refresh();
    this.changed();
  }

  // Opens a project from its bytes, as a file of that name; saving downloads it from then on
  // unless `fromFile` (its file was picked, or it is restored with the file kept for it).
  openBytes(bytes: Uint8Array, name: string, fromFile = false): string {
    if (!fromFile) void this.projectFile.openedElsewhere();
    const problem = this.engine.openProject(bytes, name);
    this.openedName = name;
    this.refresh();
    this.changed();
    // Whoever gives the keyboard its place hears of every project opened, also the same one again.
    document.dispatchEvent(new Event(PROJECT_OPENED));
    return problem;
  }

  // The project kept in the browser, opened again with the file it was opened from, if kept.
  async restoreBytes(bytes: Uint8Array, name: string): Promise<string> {
    await this.projectFile.restore(name);
    return this.openBytes(bytes, name, true);
  }

  private async openPicked(): Promise<void> {
    let picked: { bytes: Uint8Array; name: string } | null;
    try {
      picked = await this.projectFile.open();
    } catch {
      this.file.click();
      return;
    }
    if (!picked) return;
    const problem = this.openBytes(picked.bytes, picked.name, true);
    if (!problem) return;
    // A file not read whole still holds what the page lacks: saving never writes over it.
    await this.projectFile.openedElsewhere();
    this.message(pageText(this.engine.text('LMenuOtvoritProjekt')), problem);
  }

  async open(file: File): Promise<void> {
    let bytes: Uint8Array;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      this.message(document.title, pageText(this.engine.text('LWebNotProject')).replace('%1', file.name));
      return;
    }
    const problem = this.openBytes(bytes, file.name);
    if (problem) this.message(pageText(this.engine.text('LMenuOtvoritProjekt')), problem);
  }

  // The list, the description and the caption as the project has them.
  refresh(): void {
    const marks = this.engine.solvedMarks();
    const names = this.engine.taskNames().map((n, i) => taskItem(n, marks[i] ?? false));
    const same = names.length === this.list.options.length && names.every((n, i) => this.list.options[i].text === n);
    if (!same) {
      this.list.replaceChildren(...names.map((n) => new Option(n)));
    }
    this.list.selectedIndex = names.length > 0 ? this.engine.currentTask() : -1;
    $<HTMLTextAreaElement>('description').value = this.engine.description().join('\n');
    $('caption').textContent = this.engine.caption();
    document.title = this.engine.caption() ? `Zumlo – ${this.engine.caption()}` : 'Zumlo';
  }

  // The project as the window's save writes it, written back to the file it was opened from or
  // downloaded under the name it was opened with.
  private async save(): Promise<void> {
    const bytes = this.engine.saveProject().slice();
    this.refresh();
    const result = await this.projectFile.save(bytes, () => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = saveName(this.openedName);
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
    });
    if (result.done === 'downloaded' && result.failed)
      this.message(document.title, pageText(this.engine.text('LWebSaveFailed')).replace('%1', result.failed.name).replace('%2', result.failed.reason));
  }

  private showTask(): void {
    const count = this.engine.showTask();
    const pixels = this.engine.requestPixels();
    const canvas = $<HTMLCanvasElement>('request-room');
    const width = this.engine.width();
    const height = this.engine.height();
    canvas.width = width;
    canvas.height = height;
    // Shown at the room's size in CSS pixels, its pixels at the page's ratio.
    const ratio = this.engine.pixelRatio();
    canvas.style.width = `${Math.round(width / ratio)}px`;
    canvas.style.height = `${Math.round(height / ratio)}px`;
    if (pixels) canvas.getContext('2d')!.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
    $('request-count').textContent = pageText(this.engine.text('LRequestDifferences')).replace('%1', String(count));
    // The title and the words of the picture, as the window gives them to screen readers.
    $('request-title').textContent = pageText(this.engine.requestTitle());
    const words = this.engine.requestWords();
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', words[0] ?? '');
    canvas.setAttribute('aria-description', words.slice(1).join('\n'));
    $('request-count').setAttribute('aria-description', this.engine.requestDifferences().join('\n'));
    $<HTMLDialogElement>('request').showModal();
  }
}

// The name a saved project is downloaded under: the opened file's, with .zpf at its end.
export function saveName(opened: string): string {
  const base = opened.trim() === '' ? 'zumlo' : opened.trim();
  return /\.zpf$/i.test(base) ? base : `${base.replace(/\.[^./\\]*$/, '')}.zpf`;
}

// A task list item: the task's name, with a check mark once the task is solved.
export function taskItem(name: string, solved: boolean): string {
  return solved ? `${name} \u2713` : name;
}
