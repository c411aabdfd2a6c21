// The browser tests' harness: web/dist/ served on localhost by Vite's static preview server,
// and Debian's Chromium (or the one ZUMLO_CHROMIUM names, or the first on PATH) driven headless
// by playwright-core. No browser is downloaded.

import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { preview } from 'vite';

export const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
export const repoDir = path.resolve(webDir, '..');

function chromiumPath() {
  if (process.env.ZUMLO_CHROMIUM) return process.env.ZUMLO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found: install it (scripts/deps.sh --web) or set ZUMLO_CHROMIUM');
}

// zumlo-cli of the native build (ZUMLO_CLI, or build/zumlo-cli of the repository).
export function zumloCli() {
  const cli = process.env.ZUMLO_CLI ?? path.join(repoDir, 'build', 'zumlo-cli');
  if (!existsSync(cli)) throw new Error(`zumlo-cli not found at ${cli}: build the project first`);
  return cli;
}

export async function startHarness() {
  if (!existsSync(path.join(webDir, 'dist', 'index.html')))
    throw new Error('web/dist/ is missing: run scripts/web.sh --build-only first');
  const server = await preview({
    root: webDir,
    logLevel: 'silent',
    preview: { host: '127.0.0.1', port: 0, strictPort: false, open: false },
  });
  const address = server.httpServer.address();
  const url = `http://127.0.0.1:${address.port}/`;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  return {
    url,
    browser,
    // A new page of the given size, in `lang`, once the engine is ready.
    async open(lang = 'sk', viewport = { width: 1100, height: 700 }) {
      const context = await browser.newContext({ viewport, acceptDownloads: true });
      return this.openIn(context, lang);
    },
    // A new page in a context that may keep a project from an earlier page.
    async openIn(context, lang = 'sk') {
      const page = await context.newPage();
      page.on('pageerror', (e) => { throw e; });
      await page.goto(`${url}?lang=${lang}`);
      await page.waitForSelector('body[data-ready="true"]');
      return page;
    },
    async close() {
      await browser.close();
      await new Promise((resolve) => server.httpServer.close(resolve));
    },
  };
}

// The input line: the text box named by the core's text in either language.
export function commandLine(page) {
  return page.getByRole('textbox', { name: /^(Príkazový riadok|Command line)$/ });
}

// Types a line into the input line and presses Enter.
export async function typeLine(page, line) {
  await commandLine(page).fill(line);
  await commandLine(page).press('Enter');
}

// Waits until no run is going on (the input line is enabled again).
export async function runEnded(page, timeout = 20000) {
  await page.waitForFunction(() => !window.zumlo.engine.running() && !document.getElementById('input').disabled,
                             null, { timeout });
}

// The size of a canvas and a digest of its RGBA pixels (FNV-1a over the bytes), taken in the page.
export function canvasDigest(page, id = 'room') {
  return page.evaluate((id) => {
    const c = document.getElementById(id);
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let h = 0x811c9dc5;
    for (let i = 0; i < data.length; ++i) h = Math.imul(h ^ data[i], 16777619) >>> 0;
    return { width: c.width, height: c.height, digest: h };
  }, id);
}

// Whether a canvas has any pixel of the colour (r, g, b).
export function canvasHasColour(page, id, [r, g, b]) {
  return page.evaluate(({ id, r, g, b }) => {
    const c = document.getElementById(id);
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    for (let i = 0; i < data.length; i += 4) if (data[i] === r && data[i + 1] === g && data[i + 2] === b) return true;
    return false;
  }, { id, r, g, b });
}

// How many pixels of a canvas differ from a PNG picture (decoded by the browser without colour
// conversion), and the first; empty when none.
export function differencesFromPng(page, id, png) {
  return page.evaluate(async ({ id, b64 }) => {
    const c = document.getElementById(id);
    const shown = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                           { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    if (bitmap.width !== c.width || bitmap.height !== c.height)
      return `sizes ${c.width}x${c.height} and ${bitmap.width}x${bitmap.height}`;
    const off = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    off.drawImage(bitmap, 0, 0);
    const drawn = off.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let count = 0;
    let first = '';
    for (let i = 0; i < shown.length; i += 4) {
      if (shown[i] !== drawn[i] || shown[i + 1] !== drawn[i + 1] || shown[i + 2] !== drawn[i + 2]) {
        if (count++ === 0) first = ` first at (${(i / 4) % c.width}, ${Math.floor(i / 4 / c.width)})`;
      }
    }
    return count === 0 ? '' : `${count} pixels differ,${first}`;
  }, { id, b64: png.toString('base64') });
}
