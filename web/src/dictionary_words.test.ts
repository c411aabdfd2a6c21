import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Debounce } from './dictionary';
import { isNumberWord, lowerAscii, makeClassifier, tabChanges, wordSpans, type EditorWordLists } from './dictionary_words';

// A few of the Slovak words as the engine lists them.
const SK: EditorWordLists = {
  structure: ['opakuj', 'krat', 'prikaz', 'ak', 'je', 'tak'],
  statement: ['krok', 'vlavo', 'presun'],
  condition: ['tehla', 'stena'],
  end: ['*opakuj', '*prikaz'],
  colour: ['poslednaf', 'cervena'],
  name: ['Stvorec', 'vez', 'krok'],
};

describe('makeClassifier', () => {
  const classify = makeClassifier(SK);
  it.each([
    ['a statement word', 'krok', 'statement'],
    ['a statement word in capitals', 'KROK', 'statement'],
    ['the head of a repeat', 'opakuj', 'structure'],
    ['an end word', '*opakuj', 'end'],
    ['a condition word', 'Tehla', 'condition'],
    ['a number', '12', 'number'],
    ['a negative number', '-5', 'number'],
    ['a number past 32 bits', '2147483648', 'unknown'],
    ['a colour', 'CERVENA', 'colour'],
    ['the last colour taken', 'poslednaf', 'colour'],
    ['a user name in other letter case', 'stvorec', 'name'],
    ['a user condition with its mark', '%vez', 'name'],
    ['the mark alone', '%', 'unknown'],
    ['a name that is also a statement word stays a statement word', 'krok', 'statement'],
    ['a word of the other language', 'step', 'unknown'],
    ['a typo', 'krk', 'unknown'],
    ['non-ASCII capitals are not lowered', 'KRÓK', 'unknown'],
  ])('%s', (_name, word, kind) => {
    expect(classify(word)).toBe(kind);
  });

  it('follows the lists it is made from: in English, krok is the name of the user\'s command and opakuj a typo', () => {
    const en = makeClassifier({ ...SK, statement: ['step', 'left'], structure: ['repeat', 'times'] });
    expect([en('step'), en('krok'), en('repeat'), en('opakuj')]).toEqual(['statement', 'name', 'structure', 'unknown']);
  });
});

describe('isNumberWord', () => {
  it.each([
    ['the largest', '2147483647', true],
    ['the smallest', '-2147483648', true],
    ['one below the smallest', '-2147483649', false],
    ['a plus sign', '+7', true],
    ['a sign alone', '-', false],
    ['letters after digits', '5a', false],
    ['a decimal point', '1.5', false],
    ['leading zeros', '007', true],
  ])('%s', (_name, word, number) => {
    expect(isNumberWord(word)).toBe(number);
  });
});

describe('wordSpans', () => {
  it.each([
    ['words between blanks', '  opakuj 4  krat', [[2, 8], [9, 10], [12, 16]]],
    ['a blank line', '    ', []],
    ['letters of two bytes count once', 'ďalej krok', [[0, 5], [6, 10]]],
  ])('%s', (_name, line, spans) => {
    expect(wordSpans(line)).toEqual(spans);
  });
});

describe('tabChanges', () => {
  it.each([
    ['no tab', 'krok', [], 'krok'],
    ['two tabs, each one after the one before', '\tkrok\n\t\tvlavo', undefined, '    krok\n        vlavo'],
  ])('%s', (_name, text, changes, after) => {
    const found = tabChanges(text);
    if (changes) expect(found).toEqual(changes);
    let result = text;
    for (const c of found) result = result.slice(0, c.from) + c.insert + result.slice(c.to);
    expect(result).toBe(after);
  });
});

describe('lowerAscii', () => {
  it('lowers only ASCII letters', () => {
    expect(lowerAscii('ŠTVOREC Vez')).toBe('Štvorec vez');
  });
});

describe('Debounce', () => {
  beforeEach(() => { vi.useFakeTimers(); });
  afterEach(() => { vi.useRealTimers(); });

  it('calls once after the last of quick calls, and at once when flushed', () => {
    const f = vi.fn();
    const d = new Debounce(f, 400);
    d.call();
    vi.advanceTimersByTime(300);
    d.call();
    vi.advanceTimersByTime(300);
    expect(f).not.toHaveBeenCalled();
    vi.advanceTimersByTime(100);
    expect(f).toHaveBeenCalledTimes(1);
    d.call();
    d.flush();
    expect(f).toHaveBeenCalledTimes(2);
    d.flush();
    vi.advanceTimersByTime(1000);
    expect(f).toHaveBeenCalledTimes(2);
  });
});
