// The dictionary editor's words: what each word of a definition is, from the lists of the
// core's words the engine hands over (its statement table, the colours, the user's names), in
// the classes the window's editor colours.

export interface EditorWordLists {
  structure: string[];
  statement: string[];
  condition: string[];
  end: string[];
  colour: string[];
  name: string[];
}

export type WordKind = 'structure' | 'statement' | 'condition' | 'end' | 'number' | 'colour' | 'name' | 'unknown';

// The learner's words are compared lower-cased in ASCII only, as the interpreter compares them.
export function lowerAscii(word: string): string {
  return word.replace(/[A-Z]+/g, (letters) => letters.toLowerCase());
}

const INT32_MIN = -2147483648;
const INT32_MAX = 2147483647;

// A word the interpreter reads as a number: an optional sign and decimal digits, in 32 bits.
export function isNumberWord(word: string): boolean {
  if (!/^[+-]?[0-9]+$/.test(word)) return false;
  const value = Number(word);
  return value >= INT32_MIN && value <= INT32_MAX;
}

// What a word is: the language's words first (by their lists), then a number, a colour, the
// name of one of the user's commands or conditions (a condition's mark % before it), or else
// unknown (a typo, or a word of the other language).
export function makeClassifier(lists: EditorWordLists): (word: string) => WordKind {
  const roles = new Map<string, WordKind>();
  for (const kind of ['structure', 'statement', 'condition', 'end'] as const)
    for (const word of lists[kind]) if (!roles.has(lowerAscii(word))) roles.set(lowerAscii(word), kind);
  const colours = new Set(lists.colour.map(lowerAscii));
  const names = new Set(lists.name.map(lowerAscii));
  return (text: string) => {
    const word = lowerAscii(text);
    const role = roles.get(word);
    if (role) return role;
    if (isNumberWord(word)) return 'number';
    if (colours.has(word)) return 'colour';
    const name = word.startsWith('%') ? word.slice(1) : word;
    if (name !== '' && names.has(name)) return 'name';
    return 'unknown';
  };
}

// The words of a line: runs of characters other than the blank, as the interpreter reads them,
// each as [from, to) in the line.
export function wordSpans(line: string): Array<[number, number]> {
  const spans: Array<[number, number]> = [];
  const words = /[^ ]+/g;
  for (let m = words.exec(line); m; m = words.exec(line)) spans.push([m.index, m.index + m[0].length]);
  return spans;
}

// The changes that turn every tab of a text into four blanks, in the order they apply one
// after the other (each position counts in the text the changes before it left).
export function tabChanges(text: string): Array<{ from: number; to: number; insert: string }> {
  const changes: Array<{ from: number; to: number; insert: string }> = [];
  let grown = 0;
  for (let at = text.indexOf('\t'); at >= 0; at = text.indexOf('\t', at + 1)) {
    changes.push({ from: at + grown, to: at + grown + 1, insert: '    ' });
    grown += 3;
  }
  return changes;
}
