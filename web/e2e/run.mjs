// Runs the browser tests (node:test) one file after another.
import { run } from 'node:test';
import { spec } from 'node:test/reporters';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const here = path.dirname(fileURLToPath(import.meta.url));
const stream = run({ files: [path.join(here, 'page.test.mjs')], concurrency: 1, timeout: 120000 });
let failed = false;
stream.on('test:fail', () => { failed = true; });
stream.compose(spec).pipe(process.stdout);
stream.on('end', () => { process.exitCode = failed ? 1 : 0; });
