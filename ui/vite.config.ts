import { defineConfig } from 'vite';
import preact from '@preact/preset-vite';

// The page is served at the root of its origin (nivoka://app/ on the desktop,
// http://127.0.0.1:PORT/ in browser mode), so asset addresses are absolute.
export default defineConfig({
  base: '/',
  plugins: [preact()],
  build: {
    outDir: 'dist',
    assetsDir: 'assets',
    emptyOutDir: true,
  },
});
