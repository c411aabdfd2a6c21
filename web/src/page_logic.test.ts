import { describe, expect, it } from 'vitest';
import { chooseLanguage, pageText } from './language';
import { LineHistory } from './line_history';
import { splitLit } from './lit_line';
import { RunDriver, type RunEngine, type Scheduler } from './run_driver';
import { WheelSteps } from './room_view';
import { saveName, taskItem } from './tasks';
import { readLimit, speedInterval, speedPosition } from './settings';

describe('LineHistory', () => {
  it('browses as the window does: Up stops at the oldest line, Down at the newest', () => {
    const h = new LineHistory();
    expect(h.up()).toBe('');
    h.add('krok');
    h.add('vlavo');
    h.add('vlavo');
    expect([h.up(), h.up(), h.up()]).toEqual(['vlavo', 'krok', 'krok']);
    expect([h.down(), h.down(), h.down()]).toEqual(['vlavo', 'vlavo', 'vlavo']);
    h.add('krok');
    expect([h.up(), h.up()]).toEqual(['krok', 'vlavo']);
  });
});

describe('splitLit', () => {
  it.each([
    ['the head of a repeat', 'opakuj 4 krat krok *opakuj', 0, 13, ['', 'opakuj 4 krat', ' krok *opakuj']],
    ['a statement after letters of two bytes', 'ďalej krok', 7, 4, ['ďalej ', 'krok', '']],
    ['a place beyond the line', 'krok', 10, 3, ['krok', '', '']],
  ])('%s', (_name, line, offset, length, parts) => {
    const p = splitLit(line, offset, length);
    expect([p.before, p.lit, p.after]).toEqual(parts);
  });
});

describe('chooseLanguage', () => {
  it.each([
    ['the address first', '?lang=sk', 'en', ['en-GB'], 'sk'],
    ['then the kept choice', '', 'en', ['sk-SK'], 'en'],
    ['then the browser', '?lang=de', null, ['de-DE', 'sk'], 'sk'],
    ['English otherwise', '', 'fr', ['cs-CZ'], 'en'],
  ])('%s', (_name, query, kept, browser, expected) => {
    expect(chooseLanguage(query, kept, browser)).toBe(expected);
  });

  it('shows the window captions as plain text', () => {
    expect(pageText('zastavenie\r\nprogramu')).toBe('zastavenie\nprogramu');
    expect(pageText('Nový\rpríkaz')).toBe('Nový\npríkaz');
    expect(pageText('Án&o')).toBe('Áno');
  });
});

describe('WheelSteps', () => {
  it('counts whole notches, keeps the rest and starts afresh on a turn the other way', () => {
    const w = new WheelSteps();
    expect(w.steps(-100, 0)).toBe(1);
    expect(w.steps(-60, 0)).toBe(0);
    expect(w.steps(-60, 0)).toBe(1);
    expect(w.steps(50, 0)).toBe(0);
    expect(w.steps(50, 0)).toBe(-1);
    expect(w.steps(3, 1)).toBe(-1);
  });
});

// An engine whose run is a count of slow statements, then of fast slices.
class FakeEngine implements RunEngine {
  ticks = 0;
  constructor(public slow: number, public fast: number) {}
  timerRunning() { return this.slow > 0; }
  fastPending() { return this.slow === 0 && this.fast > 0; }
  interval() { return 40; }
  tick() {
    ++this.ticks;
    if (this.slow > 0) --this.slow;
    else if (this.fast > 0) --this.fast;
  }
}

class FakeScheduler implements Scheduler {
  queue: Array<{ f: () => void; ms: number }> = [];
  soon(f: () => void) { this.queue.push({ f, ms: 0 }); }
  later(f: () => void, ms: number) { this.queue.push({ f, ms }); }
  runAll() {
    const waits: number[] = [];
    while (this.queue.length > 0) {
      const next = this.queue.shift()!;
      waits.push(next.ms);
      next.f();
    }
    return waits;
  }
}

describe('RunDriver', () => {
  it('takes slow statements at the interval, then fast slices at once, one step waiting at a time', () => {
    const engine = new FakeEngine(2, 3);
    const scheduler = new FakeScheduler();
    let updates = 0;
    const driver = new RunDriver(engine, scheduler, () => ++updates);
    driver.kick();
    driver.kick();
    expect(scheduler.queue.length).toBe(1);
    expect(scheduler.runAll()).toEqual([40, 40, 0, 0, 0]);
    expect(engine.ticks).toBe(5);
    expect(updates).toBe(5);
  });

  it('does nothing without a run, and a run stopped while a step waits takes no step', () => {
    const engine = new FakeEngine(0, 0);
    const scheduler = new FakeScheduler();
    const driver = new RunDriver(engine, scheduler, () => {});
    driver.kick();
    expect(scheduler.queue.length).toBe(0);
    engine.fast = 5;
    driver.kick();
    engine.fast = 0;
    scheduler.runAll();
    expect(engine.ticks).toBe(0);
  });
});

describe('saveName', () => {
  it.each([
    ['the opened name', 'trieda.zpf', 'trieda.zpf'],
    ['any letter case', 'Ulohy.ZPF', 'Ulohy.ZPF'],
    ['another ending replaced', 'ulohy.txt', 'ulohy.zpf'],
    ['nothing opened', '', 'zumlo.zpf'],
  ])('%s', (_name, opened, expected) => {
    expect(saveName(opened)).toBe(expected);
  });
});

describe('taskItem', () => {
  it('marks a solved task', () => {
    expect(taskItem('Veza', true)).toBe('Veza \u2713');
    expect(taskItem('Veza', false)).toBe('Veza');
  });
});

describe('settings', () => {
  it('turns the speed into the window\'s intervals and back', () => {
    expect([1, 5, 10].map(speedInterval)).toEqual([100, 20, 10]);
    expect([100, 20, 10, 0, 5000].map(speedPosition)).toEqual([1, 5, 10, 10, 1]);
  });

  it.each([
    ['a number', '3', 3],
    ['blanks around it', ' 12 ', 12],
    ['nothing', '', 'LLimitsEmpty'],
    ['the largest', '2147483647', 2147483647],
    ['beyond it', '2147483648', 'LLimitsTooLarge'],
    ['not digits', '-1', 'LLimitsTooLarge'],
  ])('reads the climb limit: %s', (_name, text, expected) => {
    expect(readLimit(text)).toBe(expected);
  });
});
