import { describe, expect, it } from 'vitest';
import { checkPassword, fetchServedIni, loadSodium, TriesStore, type PasswordChecker } from './teacher';

// A fetch that answers with `status` and a body of the given chunks (an Error chunk fails the read).
function answering(status: number, chunks: (Uint8Array | Error)[] = []): typeof fetch {
  return (async () => {
    const body = new ReadableStream<Uint8Array>({
      pull(controller) {
        const next = chunks.shift();
        if (next === undefined) controller.close();
        else if (next instanceof Error) controller.error(next);
        else controller.enqueue(next);
      },
    });
    return new Response(body, { status });
  }) as typeof fetch;
}

const bytes = (text: string) => new TextEncoder().encode(text);

// A fetch whose answer came from `url` after a redirect.
function redirected(url: string, text: string): typeof fetch {
  return (async () => {
    const response = new Response(text, { status: 200 });
    Object.defineProperty(response, 'redirected', { value: true });
    Object.defineProperty(response, 'url', { value: url });
    return response;
  }) as typeof fetch;
}

describe('fetchServedIni', () => {
  it.each([
    ['a missing file', answering(404), 404, ''],
    ['a file served', answering(200, [bytes('teacher\n'), bytes('$argon2id$...')]), 200, 'teacher\n$argon2id$...'],
    ['a forbidden file', answering(403, [bytes('teacher')]), 403, ''],
    ['no answer', (async () => { throw new TypeError('offline'); }) as typeof fetch, 0, ''],
    ['a body cut off', answering(200, [bytes('teacher\n'), new Error('reset')]), 0, ''],
    ['a login page in its place', redirected('http://localhost/login', 'lang\nen\n'), 0, ''],
    ['the file after a redirect', redirected('https://localhost/site/zumlo.ini', 'teacher\n'), 200, 'teacher\n'],
  ])('%s', async (_name, fetcher, status, text) => {
    const served = await fetchServedIni(fetcher, 'http://localhost/zumlo.ini');
    expect(served.status).toBe(status);
    expect(new TextDecoder().decode(served.bytes)).toBe(text);
  });

  it('reads one byte beyond the most, so that the engine tells a file too large', async () => {
    const served = await fetchServedIni(answering(200, [new Uint8Array(6), new Uint8Array(6), new Uint8Array(6)]), 'x', 8);
    expect(served.status).toBe(200);
    expect(served.bytes.length).toBe(9);
  });
});

describe('TriesStore', () => {
  it('keeps the tries in the storage, and in memory when the storage refuses', () => {
    const kept = new Map<string, string>();
    const store = new TriesStore({ getItem: (k) => kept.get(k) ?? null, setItem: (k, v) => void kept.set(k, v) });
    store.save('wrong 2\nlocked-until 0\n');
    expect(new TriesStore({ getItem: (k) => kept.get(k) ?? null, setItem: () => undefined }).load()).toBe('wrong 2\nlocked-until 0\n');
    const closed = new TriesStore({ getItem: () => { throw new Error('closed'); }, setItem: () => { throw new Error('closed'); } });
    closed.save('wrong 1\nlocked-until 0\n');
    expect(closed.load()).toBe('wrong 1\nlocked-until 0\n');
  });
});

describe('checkPassword', () => {
  it('checks with libsodium the Argon2id hash the desktop writes', async () => {
    // A hash made by zumlo-cli teacher-password for the password "ucitel".
    const hash = '$argon2id$v=19$m=65536,t=2,p=1$NmCBkVteBSt6I+nQnErWTQ$jLKBw5vB7ZTKKk76IobIhJtECM1H4KdzPt+lQxykWo0';
    expect(await checkPassword(loadSodium, hash, 'ucitel')).toBe(true);
    expect(await checkPassword(loadSodium, hash, 'Ucitel')).toBe(false);
    expect(await checkPassword(loadSodium, 'garbage', 'ucitel')).toBe(false);
  });

  it('opens nothing when libsodium fails', async () => {
    const throwing: PasswordChecker = { crypto_pwhash_str_verify: () => { throw new Error('bad'); } };
    expect(await checkPassword(async () => throwing, 'h', 'p')).toBe(false);
    expect(await checkPassword(async () => ({ crypto_pwhash_str_verify: () => true }), '', 'p')).toBe(false);
    expect(await checkPassword(async () => { throw new Error('no module'); }, 'h', 'p')).toBe('unavailable');
  });
});
