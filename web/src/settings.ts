// The settings, as the window's dialogs offer them: the room's sizes, moving the room, Zumlo's
// climb limit and speed, and the zoom. Moving and the zoom act at once; the rest on Set.

import type { Engine } from './engine';
import { pageText } from './language';

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

export const MAX_LIMIT = 2147483647;

// The speed's position (1 to 10) and the interval between two statements of a slow run.
export function speedInterval(position: number): number {
  return Math.trunc(1000 / (10 * Math.min(Math.max(position, 1), 10)));
}

export function speedPosition(interval: number): number {
  if (interval <= 0) return 10;
  return Math.min(Math.max(Math.trunc(1000 / (10 * Math.min(interval, 1000))), 1), 10);
}

// The climb limit typed: a number, or the name of the text that says why not.
export function readLimit(text: string): number | 'LLimitsEmpty' | 'LLimitsTooLarge' {
  const digits = text.trim();
  if (digits === '') return 'LLimitsEmpty';
  if (!/^[0-9]+$/.test(digits) || Number(digits) > MAX_LIMIT) return 'LLimitsTooLarge';
  return Number(digits);
}

export class SettingsDialog {
  private readonly dialog = $<HTMLDialogElement>('settings');

  constructor(
    private readonly engine: Engine,
    private readonly changed: () => void,
  ) {
    $('settings-open').addEventListener('click', () => this.open());
    $('settings-cancel').addEventListener('click', () => this.dialog.close());
    $('settings-set').addEventListener('click', () => this.set());
    for (const button of this.dialog.querySelectorAll<HTMLButtonElement>('button.move')) {
      button.addEventListener('click', () => {
        this.engine.moveOrigin(this.engine.originX() + Number(button.dataset.dx),
                               this.engine.originY() + Number(button.dataset.dy));
        this.changed();
      });
    }
    // The climb limit takes digits only, as the window's field does.
    $<HTMLInputElement>('climb').addEventListener('input', (e) => {
      const field = e.target as HTMLInputElement;
      const digits = field.value.replace(/[^0-9]/g, '');
      if (digits !== field.value) field.value = digits;
    });
    $<HTMLInputElement>('zoom').addEventListener('input', (e) => {
      this.engine.setZoom(Number((e.target as HTMLInputElement).value));
      this.changed();
    });
  }

  setEnabled(enabled: boolean): void {
    $<HTMLButtonElement>('settings-open').disabled = !enabled;
  }

  open(): void {
    const e = this.engine;
    $<HTMLInputElement>('room-x').value = String(e.roomX());
    $<HTMLInputElement>('room-y').value = String(e.roomY());
    $<HTMLInputElement>('room-h').value = String(e.roomH());
    $<HTMLInputElement>('climb').value = String(e.climbLimit());
    $<HTMLInputElement>('speed').value = String(speedPosition(e.interval()));
    $<HTMLInputElement>('zoom').value = String(e.zoom());
    $('settings-note').textContent = '';
    this.dialog.showModal();
  }

  private note(name: string): void {
    $('settings-note').textContent = pageText(this.engine.text(name));
  }

  private set(): void {
    const e = this.engine;
    const limit = readLimit($<HTMLInputElement>('climb').value);
    if (typeof limit !== 'number') {
      if (limit === 'LLimitsEmpty') $<HTMLInputElement>('climb').value = String(e.climbLimit());
      this.note(limit);
      $('climb').focus();
      return;
    }
    const side = (id: string) => Math.min(Math.max(Math.trunc(Number($<HTMLInputElement>(id).value) || 1), 1), 50);
    const [x, y, h] = [side('room-x'), side('room-y'), side('room-h')];
    if (x !== e.roomX() || y !== e.roomY() || h !== e.roomH()) {
      const refused = e.resizeRoom(x, y, h);
      if (refused) {
        $('settings-note').textContent = refused;
        return;
      }
    }
    e.setClimbLimit(limit);
    e.setInterval(speedInterval(Number($<HTMLInputElement>('speed').value)));
    this.dialog.close();
    this.changed();
  }
}
