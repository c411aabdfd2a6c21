import { describe, expect, it } from 'vitest';
import { pixelRatio, watchPixelRatio, type RatioMedia } from './hidpi';

// A screen whose ratio the test sets, telling the queries of the old ratio.
class FakeScreen implements RatioMedia {
  devicePixelRatio = 1;
  readonly queries: { query: string; listeners: Set<() => void> }[] = [];
  matchMedia(query: string): MediaQueryList {
    const entry = { query, listeners: new Set<() => void>() };
    this.queries.push(entry);
    return {
      addEventListener: (_: string, f: () => void) => entry.listeners.add(f),
      removeEventListener: (_: string, f: () => void) => entry.listeners.delete(f),
    } as unknown as MediaQueryList;
  }
  set(ratio: number): void {
    const old = `(resolution: ${this.devicePixelRatio}dppx)`;
    this.devicePixelRatio = ratio;
    for (const q of [...this.queries]) if (q.query === old) for (const f of [...q.listeners]) f();
  }
}

describe('pixelRatio', () => {
  it.each([
    ['a high-DPI screen', 2, 2],
    ['a fractional one', 1.25, 1.25],
    ['a page zoomed out', 0.8, 1],
    ['no ratio at all', Number.NaN, 1],
  ])('%s', (_, given, drawn) => expect(pixelRatio(given)).toBe(drawn));
});

describe('watchPixelRatio', () => {
  it('tells every change, listening for the new ratio each time, until it is ended', () => {
    const screen = new FakeScreen();
    let told = 0;
    const end = watchPixelRatio(() => ++told, screen);
    screen.set(2);
    screen.set(1.5);
    expect(told).toBe(2);
    expect(screen.queries.map((q) => q.query)).toEqual([
      '(resolution: 1dppx)',
      '(resolution: 2dppx)',
      '(resolution: 1.5dppx)',
    ]);
    // Only the query of the ratio now in force still listens.
    expect(screen.queries.map((q) => q.listeners.size)).toEqual([0, 0, 1]);
    end();
    screen.set(1);
    expect(told).toBe(2);
  });
});
