// A history line with the statement that runs next lit: the parts before, in and after it.
// The place counts UTF-8 bytes of the line, as the engine keeps it.

export interface LitParts {
  before: string;
  lit: string;
  after: string;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export function splitLit(line: string, offset: number, length: number): LitParts {
  const bytes = encoder.encode(line);
  const from = Math.min(Math.max(offset, 0), bytes.length);
  const to = Math.min(from + Math.max(length, 0), bytes.length);
  return {
    before: decoder.decode(bytes.subarray(0, from)),
    lit: decoder.decode(bytes.subarray(from, to)),
    after: decoder.decode(bytes.subarray(to)),
  };
}
