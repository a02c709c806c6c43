// Builds the site into one folder: the page, its style, the script bundled
// with esbuild (CodeMirror and the battle view of engine/replay/page, the very
// parts a battle's web page carries), the sample programs, and the engine
// built by the `web` preset (zentrik.js, .wasm and the game files' .data).
//
//   node web/bundle.mjs WASM_DIR OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..');
const [wasmDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!wasmDir || !outDir) {
  console.error('usage: node web/bundle.mjs WASM_DIR OUT_DIR');
  process.exit(2);
}
const pageDir = path.join(repo, 'engine/replay/page');
const read = (file) => fs.readFileSync(file, 'utf8');

// The battle view as a module: the same markup and script parts, in the same
// order, that the engine puts into a battle's web page.
const viewParts = ['replay_records.js', 'replay_arena.js', 'replay_panels.js'].map((f) => read(path.join(pageDir, f)));
const viewModule = `export const viewMarkup = ${JSON.stringify(read(path.join(pageDir, 'replay_view.html')))};\n` +
  `export function showBattle(data, root) {\n${viewParts.join('')}\n}\n`;

// The sample programs as the repository keeps them, as plain text.
const samples = {};
for (const file of fs.readdirSync(path.join(repo, 'bots')).filter((f) => f.endsWith('.txt')).sort())
  samples[file.slice(0, -4)] = read(path.join(repo, 'bots', file));
const samplesModule = `export const samples = ${JSON.stringify(samples)};\n`;

const made = {
  'zentrik-battle-view': viewModule,
  'zentrik-samples': samplesModule,
};
const madeModules = {
  name: 'made-modules',
  setup(build) {
    build.onResolve({ filter: /^zentrik-(battle-view|samples)$/ }, (args) => ({ path: args.path, namespace: 'made' }));
    build.onLoad({ filter: /.*/, namespace: 'made' }, (args) => ({ contents: made[args.path], loader: 'js' }));
  },
};

fs.rmSync(outDir, { recursive: true, force: true });
fs.mkdirSync(outDir, { recursive: true });
await esbuild.build({
  entryPoints: [path.join(here, 'site/main.js')],
  bundle: true,
  minify: true,
  format: 'iife',
  target: 'es2020',
  outfile: path.join(outDir, 'main.js'),
  plugins: [madeModules],
  logLevel: 'warning',
});
for (const file of ['index.html', 'site.css', 'worker.js']) fs.copyFileSync(path.join(here, 'site', file), path.join(outDir, file));
fs.copyFileSync(path.join(pageDir, 'replay.css'), path.join(outDir, 'battle.css'));
for (const file of ['zentrik.js', 'zentrik.wasm', 'zentrik.data']) fs.copyFileSync(path.join(wasmDir, file), path.join(outDir, file));
console.log('site built in ' + outDir);
