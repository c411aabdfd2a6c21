// Runs the browser tests (node:test) one file after another.
import { run } from 'node:test';
import { spec } from 'node:test/reporters';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { readdirSync } from 'node:fs';

const here = path.dirname(fileURLToPath(import.meta.url));
// Every *.test.mjs here, in the order of their names.
const files = readdirSync(here).filter((name) => name.endsWith('.test.mjs')).sort().map((name) => path.join(here, name));
const stream = run({ files, concurrency: 1, timeout: 120000 });
let failed = false;
stream.on('test:fail', () => { failed = true; });
stream.compose(spec).pipe(process.stdout);
stream.on('end', () => { process.exitCode = failed ? 1 : 0; });
