import { defineConfig } from 'vite';

// Relative paths, so that web/dist/ works from any folder of any static web server.
export default defineConfig({
  base: './',
  build: { outDir: 'dist', emptyOutDir: true, target: 'es2022' },
  test: { include: ['src/**/*.test.ts'], environment: 'node' },
});
