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

// The room canvas's RGBA pixels, with its size.
export function canvasPixels(page, id = 'room') {
  return page.evaluate((id) => {
    const c = document.getElementById(id);
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    return { width: c.width, height: c.height, data: Array.from(data) };
  }, id);
}

// A PNG file's RGBA pixels, decoded by the browser without colour conversion.
export function pngPixels(page, png) {
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                           { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return { width: bitmap.width, height: bitmap.height, data: Array.from(data) };
  }, png.toString('base64'));
}

// How many pixels of two pictures of the same size differ, and the first.
export function pixelDifferences(a, b) {
  if (a.width !== b.width || a.height !== b.height) return `sizes ${a.width}x${a.height} and ${b.width}x${b.height}`;
  let count = 0;
  let first = '';
  for (let i = 0; i < a.data.length; i += 4) {
    if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) {
      if (count++ === 0) first = ` first at (${(i / 4) % a.width}, ${Math.floor(i / 4 / a.width)})`;
    }
  }
  return count === 0 ? '' : `${count} pixels differ,${first}`;
}
