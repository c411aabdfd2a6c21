// The page's language: asked for in the address (?lang=sk), chosen before (kept in the
// browser), or the browser's own; Slovak or English.

export type Language = 'sk' | 'en';

export function chooseLanguage(query: string, kept: string | null, browser: readonly string[]): Language {
  const asked = new URLSearchParams(query).get('lang');
  for (const candidate of [asked, kept]) {
    if (candidate === 'sk' || candidate === 'en') return candidate;
  }
  return browser.some((l) => l.toLowerCase().startsWith('sk')) ? 'sk' : 'en';
}

// A text of the core's table as the page shows it: the line breaks of the window's captions
// (CR LF or CR) become plain ones and accelerator marks (&) go.
export function pageText(text: string): string {
  return text.replace(/\r\n?/g, '\n').replace(/&(.)/g, '$1');
}
