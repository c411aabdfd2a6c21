import { describe, expect, it } from 'vitest';
import { guideLinks, readCourse } from './course';

const encode = (text: string) => new TextEncoder().encode(text);

describe('readCourse', () => {
  it('lists the chapters of the index with their tasks, skipping names that are no project file', async () => {
    const files: Record<string, string> = {
      'course/sk/index.json': '["01-prve-kroky.zpf", "../secret.zpf", 3, "03-kym.zpf"]',
      'course/sk/01-prve-kroky.zpf': 'A|B',
      'course/sk/03-kym.zpf': 'K stene',
    };
    const fetched: string[] = [];
    const chapters = await readCourse(
      'course/sk',
      async (url) => {
        fetched.push(url);
        if (!(url in files)) throw new Error(url);
        return encode(files[url]);
      },
      (bytes) => new TextDecoder().decode(bytes).split('|'),
    );
    expect(chapters).toEqual([
      { file: '01-prve-kroky.zpf', tasks: ['A', 'B'] },
      { file: '03-kym.zpf', tasks: ['K stene'] },
    ]);
    expect(fetched).not.toContain('course/sk/../secret.zpf');
  });

  it.each([
    ['no index', async () => { throw new Error('404'); }],
    ['an index that is no list', async () => encode('{"a": 1}')],
  ])('fails for %s', async (_name, fetchBytes) => {
    await expect(readCourse('course/en', fetchBytes, () => [])).rejects.toThrow();
  });
});

describe('guideLinks', () => {
  it.each([
    ['Slovak', 'sk', ['doc/guide.sk.html', 'doc/guide.html']],
    ['English', 'en', ['doc/guide.html', 'doc/guide.sk.html']],
  ] as const)('puts the guide of a page in %s first', (_name, language, hrefs) => {
    expect(guideLinks(language).map((g) => g.href)).toEqual(hrefs);
  });
});
