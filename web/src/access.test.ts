import { describe, expect, it } from 'vitest';
import { pageKey, WordsPacer } from './access';

const room = (name: string, where: string) => [name, where, 'In front of him is the wall.'];

describe('WordsPacer', () => {
  it('tells a free run at most once a gap, the latest room held back until then', () => {
    const p = new WordsPacer(1000);
    expect(p.offer(room('Room A.', 'At 0.'), 0, true)).toBe('Room A. At 0. In front of him is the wall.');
    expect(p.offer(room('Room A.', 'At 1.'), 10, true)).toBeNull();
    expect(p.offer(room('Room A.', 'At 2.'), 20, true)).toBeNull();
    expect(p.due(20)).toBe(980);
    expect(p.release(500)).toBeNull();
    // The name again is not told again.
    expect(p.release(1000)).toBe('At 2. In front of him is the wall.');
    expect(p.due(1000)).toBeNull();
    expect(p.offer(room('Room A.', 'At 3.'), 1500, true)).toBeNull();
    expect(p.offer(room('Room A.', 'At 4.'), 2000, true)).toBe('At 4. In front of him is the wall.');
  });

  it.each([
    ['a paused run\'s step is told at once', false, 'At 1. In front of him is the wall.'],
    ['a free run\'s next statement waits', true, null],
  ])('%s', (_name, free, told) => {
    const p = new WordsPacer(1000);
    p.offer(room('Room A.', 'At 0.'), 0, true);
    expect(p.offer(room('Room A.', 'At 1.'), 10, free)).toBe(told);
  });

  it('tells the same room once, a new name with the sentences, and all anew after a reset', () => {
    const p = new WordsPacer(1000);
    p.offer(room('Room A.', 'At 0.'), 0, false);
    expect(p.offer(room('Room A.', 'At 0.'), 5000, false)).toBeNull();
    // The end of a run on a room held back tells it, and forgets what was held.
    p.offer(room('Room A.', 'At 1.'), 5000, false);
    p.offer(room('Room A.', 'At 2.'), 5010, true);
    expect(p.offer(room('Room A.', 'At 3.'), 5020, false)).toBe('At 3. In front of him is the wall.');
    expect(p.due(5020)).toBeNull();
    expect(p.offer(room('Room B.', 'At 3.'), 9000, false)).toBe('Room B. At 3. In front of him is the wall.');
    p.reset();
    expect(p.offer(room('Room B.', 'At 3.'), 9001, true)).toBe('Room B. At 3. In front of him is the wall.');
  });
});

describe('pageKey', () => {
  const key = (code: string, mods: Partial<Record<'altKey' | 'ctrlKey' | 'metaKey' | 'shiftKey', boolean>>) =>
    pageKey({ code, altKey: false, ctrlKey: false, metaKey: false, shiftKey: false, ...mods });
  it.each([
    ['Alt+T shows the task', 'KeyT', { altKey: true }, 'show-task'],
    ['Alt+R refreshes it', 'KeyR', { altKey: true }, 'refresh-task'],
    ['Ctrl+O opens a project', 'KeyO', { ctrlKey: true }, 'open'],
    ['Cmd+S saves it on a Mac', 'KeyS', { metaKey: true }, 'save'],
    ['Alt+S is no save', 'KeyS', { altKey: true }, null],
    ['Ctrl+Shift+S is another key', 'KeyS', { ctrlKey: true, shiftKey: true }, null],
    ['Ctrl+Alt+O is another key', 'KeyO', { ctrlKey: true, altKey: true }, null],
    ['Ctrl+R stays the browser\'s reload', 'KeyR', { ctrlKey: true }, null],
    ['Ctrl+T stays the browser\'s new tab', 'KeyT', { ctrlKey: true }, null],
    ['Alt+Shift+T is another key', 'KeyT', { altKey: true, shiftKey: true }, null],
    ['Alt+Ctrl+T is another key', 'KeyT', { altKey: true, ctrlKey: true }, null],
    ['T alone is typed', 'KeyT', {}, null],
    ['Alt with another letter', 'KeyX', { altKey: true }, null],
  ])('%s', (_name, code, mods, id) => {
    expect(key(code, mods)).toBe(id);
  });
});
