// The course made with the page (course/sk, course/en beside it, each with its index.json) and
// the two guides (doc/guide.sk.html, doc/guide.html). The course button opens a list of the
// chapters of the page's language with their tasks; one click on a task opens its chapter as a
// project and chooses the task. The guides are linked in the page's language first.

import type { Engine } from './engine';
import { pageText, type Language } from './language';

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

export interface Chapter {
  file: string;
  tasks: string[];
}

// Reads a course folder: its index (a JSON list of project file names) and every chapter's
// task names. Throws when the folder or a chapter cannot be fetched.
export async function readCourse(
  folder: string,
  fetchBytes: (url: string) => Promise<Uint8Array>,
  taskNames: (bytes: Uint8Array, name: string) => string[],
): Promise<Chapter[]> {
  const index = JSON.parse(new TextDecoder().decode(await fetchBytes(`${folder}/index.json`)));
  if (!Array.isArray(index)) throw new Error(`${folder}/index.json is no list`);
  const files = index.filter((f): f is string => typeof f === 'string' && /^[\w.-]+\.zpf$/.test(f));
  return Promise.all(files.map(async (file) => ({ file, tasks: taskNames(await fetchBytes(`${folder}/${file}`), file) })));
}

export interface GuideLink {
  href: string;
  hreflang: Language;
  text: string;
}

// The two guides, the one in `language` first.
export function guideLinks(language: Language): GuideLink[] {
  const sk: GuideLink = { href: 'doc/guide.sk.html', hreflang: 'sk', text: 'LWebGuideSk' };
  const en: GuideLink = { href: 'doc/guide.html', hreflang: 'en', text: 'LWebGuideEn' };
  return language === 'sk' ? [sk, en] : [en, sk];
}

async function fetchBytes(url: string): Promise<Uint8Array> {
  const response = await fetch(new URL(url, document.baseURI));
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

export class CoursePanel {
  private readonly dialog = $<HTMLDialogElement>('course');
  private readonly list = $<HTMLDivElement>('course-list');
  private readonly chapters = new Map<Language, Promise<Chapter[]>>();

  constructor(
    private readonly engine: Engine,
    // Opens a project from its bytes under its name (the message of a refusal, or "").
    private readonly openBytes: (bytes: Uint8Array, name: string) => string,
    private readonly choose: (task: number) => void,
    private readonly message: (title: string, text: string) => void,
  ) {
    $('course-open').addEventListener('click', () => void this.show());
  }

  setEnabled(enabled: boolean): void {
    $<HTMLButtonElement>('course-open').disabled = !enabled;
  }

  // The guides' links in the page's language, that one first.
  showGuides(language: Language): void {
    const links = guideLinks(language).map((g) => {
      const a = document.createElement('a');
      a.href = g.href;
      a.hreflang = g.hreflang;
      a.target = '_blank';
      a.rel = 'noopener';
      a.textContent = this.text(g.text);
      return a;
    });
    $('guides').replaceChildren(...links);
  }

  private text(name: string): string {
    return pageText(this.engine.text(name));
  }

  private folder(): string {
    return `course/${this.engine.language() === 'sk' ? 'sk' : 'en'}`;
  }

  private async show(): Promise<void> {
    const language = this.engine.language() === 'sk' ? 'sk' : 'en';
    let chapters = this.chapters.get(language);
    if (!chapters) {
      chapters = readCourse(this.folder(), fetchBytes, (bytes, name) => this.engine.taskNamesOf(bytes, name));
      this.chapters.set(language, chapters);
    }
    let read: Chapter[];
    try {
      read = await chapters;
    } catch {
      this.chapters.delete(language);
      this.message(this.text('LCourseTitle'), this.text('LMsgNoCourse').replace('%1', new URL(this.folder(), document.baseURI).href));
      return;
    }
    this.list.replaceChildren(...read.map((chapter, i) => this.chapterItem(chapter, i)));
    if (!this.dialog.open) this.dialog.showModal();
    this.list.querySelector<HTMLButtonElement>('button')?.focus();
  }

  private chapterItem(chapter: Chapter, index: number): HTMLElement {
    const section = document.createElement('section');
    const heading = document.createElement('h3');
    heading.id = `course-chapter-${index + 1}`;
    heading.textContent = this.text('LWebCourseChapter').replace('%1', String(index + 1));
    const tasks = document.createElement('ul');
    tasks.setAttribute('aria-labelledby', heading.id);
    chapter.tasks.forEach((name, task) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name;
      button.addEventListener('click', () => void this.open(chapter.file, task));
      item.append(button);
      tasks.append(item);
    });
    section.append(heading, tasks);
    return section;
  }

  private async open(file: string, task: number): Promise<void> {
    this.dialog.close();
    let bytes: Uint8Array;
    try {
      bytes = await fetchBytes(`${this.folder()}/${file}`);
    } catch {
      this.message(this.text('LCourseTitle'), this.text('LWebNotProject').replace('%1', file));
      return;
    }
    const problem = this.openBytes(bytes, file);
    if (problem) this.message(this.text('LCourseTitle'), problem);
    else if (task > 0) this.choose(task);
  }
}
