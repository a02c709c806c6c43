// Plays the site (build-web/site, made by tools/web) in Debian's Chromium as
// a new player would: writes a program in the editor (coloured by the game's
// own Verify colouring), sees Verify name the
// line a battle would report and nothing once it is mended, fights it
// against two samples with a fixed seed, and holds the downloaded battle
// script and narrative byte for byte against `zentrik-cli battle` on the same
// programs, map, settings and seed. Opens program files (a plain one, a
// password-guarded one that fights but is never shown, random bytes) and
// battle scripts (whole, cut); checks that no request leaves the site's
// folder; runs the bench battle beside `zentrik-cli bench`; saves pictures of
// every page, wide and 420 pixels narrow.
//
//   node site_test.mjs CLI PROGRAM_DIR SITE_DIR WORK_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const { chromium } = await import('playwright-core').catch(() => {
  console.error('playwright-core is not installed in tests/browser: run ./tools/setup');
  process.exit(1);
});

const FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
}

// The site served from its folder, as `python3 -m http.server` in it would.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(dir, name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    res.end(fs.readFileSync(file));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

const cliRun = (cli, args, options = {}) => execFileSync(cli, args, { maxBuffer: 1 << 28, ...options });

// A program with one line a battle would report (an IF without THEN), and the same mended.
const BROKEN = 'name Site Tank\nauthor Browser Test\n\nstart:\nscan forward\nif scan found enemy fire weapon\n' +
  'if scan found tree then turn right\nmove forward\ngoto start\n';
const MENDED = BROKEN.replace('if scan found enemy fire weapon', 'if scan found enemy then fire weapon');

async function setEditor(page, text) {
  await page.click('#editor .cm-content');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Delete');
  await page.keyboard.insertText(text);
}

async function downloadOf(page, button, to) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  await download.saveAs(to);
  return fs.readFileSync(to);
}

const messageOf = (page, id) => page.$eval('#' + id, (p) => p.textContent);

async function siteTest([cli, programDir, siteDir, work]) {
  [cli, programDir, siteDir, work] = [cli, programDir, siteDir, work].map((a) => path.resolve(a));
  if (!fs.existsSync(path.join(siteDir, 'zentrik.wasm'))) throw new Error(siteDir + ' holds no site: run ./tools/web');
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  const server = await serve(siteDir);
  const origin = 'http://127.0.0.1:' + server.address().port + '/';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zentrik-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.ZENTRIK_CHROMIUM || '/usr/bin/chromium', headless: true, chromiumSandbox: false,
    args: FLAGS, viewport: { width: 1280, height: 1024 }, acceptDownloads: true,
  });
  const requests = [];
  context.on('request', (r) => requests.push(r.url()));
  try {
    const page = await context.newPage();
    page.on('pageerror', (e) => failures.push('page error: ' + e.message));
    page.on('console', (m) => { if (m.type() === 'error') failures.push('console: ' + m.text()); });
    page.setDefaultTimeout(120000);
    await page.goto(origin);
    await page.evaluate(() => window.zentrikSite.ready);
    await page.screenshot({ path: path.join(work, 'program-1280.png') });

    // Verify says what the runner's verify says, then nothing once mended.
    await setEditor(page, BROKEN);
    // The game's own colouring, from the engine: "scan forward" is two keywords.
    await page.waitForFunction(() => [...document.querySelectorAll('#editor .zk-keyword')].some((e) => e.textContent.includes('scan')));
    await page.click('#verify');
    await page.waitForFunction(() => document.querySelectorAll('#findings li').length > 0);
    const shown = await page.$$eval('#findings li', (items) => items.map((i) => i.textContent));
    fs.writeFileSync(path.join(work, 'broken.txt'), BROKEN);
    let expected = '';
    try { cliRun(cli, ['verify', path.join(work, 'broken.txt')]); } catch (e) { expected = String(e.stdout); }
    check(shown.join('\n') === expected.trim(), `Verify shows ${JSON.stringify(shown)}, the runner ${JSON.stringify(expected)}`);
    check(shown.length > 0 && shown[0].startsWith('6:'), 'Verify does not name line 6: ' + shown[0]);
    await page.screenshot({ path: path.join(work, 'verify-1280.png') });
    await setEditor(page, MENDED);
    await page.click('#verify');
    await page.waitForFunction(() => document.querySelector('#program-message').textContent === 'No errors found.');
    check(await page.$$eval('#findings li', (i) => i.length) === 0, 'the mended program still has findings');
    await page.fill('#program-name', 'site_tank');
    await page.click('#save');

    // The battle: the program against two samples, seed 7, a shorter click limit.
    await page.click('nav button[data-tab="battle"]');
    const slots = await page.$$('#roster select.program');
    await slots[0].selectOption('mine:site_tank');
    await slots[1].selectOption('sample:hunter');
    await slots[2].selectOption('sample:sniper');
    await page.fill('#seed', '7');
    await page.fill('#settings input[name="clickLimit"]', '400');
    const map = await page.$eval('#map', (s) => s.value);
    await page.screenshot({ path: path.join(work, 'battle-1280.png') });
    await page.click('#fight');
    await page.waitForFunction(() => window.zentrikSite.replay() !== null && !document.querySelector('#tab-watch').hidden);
    const script = await downloadOf(page, '#download-script', path.join(work, 'site.dat'));
    const narrative = await downloadOf(page, '#download-narrative', path.join(work, 'site-narrative.txt'));
    await downloadOf(page, '#download-card', path.join(work, 'site.card.json'));
    const webPage = await downloadOf(page, '#download-page', path.join(work, 'site.html'));
    check(webPage.toString('latin1').includes('<title>site_tank vs hunter vs sniper</title>'),
      'the battle\'s web page is not titled by the programs that fought');
    fs.writeFileSync(path.join(work, 'site_tank.txt'), MENDED);
    cliRun(cli, ['encode', path.join(work, 'site_tank.txt'), path.join(work, 'site_tank.ai')]);
    const stdout = cliRun(cli, ['battle', '--home', programDir, '--map', map, '--seed', '7', '--set', 'clickLimit=400',
      '--script', path.join(work, 'cli.dat'), path.join(work, 'site_tank.ai'), path.join(programDir, 'hunter.ai'),
      path.join(programDir, 'sniper.ai')]);
    check(script.equals(fs.readFileSync(path.join(work, 'cli.dat'))), 'the battle script differs from the runner\'s');
    check(narrative.equals(stdout), 'the narrative differs from what the runner prints');
    check(script.length > 1000, 'the battle script is nearly empty');
    await page.evaluate(() => window.zentrikSite.replay().seek(120));
    await page.screenshot({ path: path.join(work, 'watch-1280.png') });

    // A cut battle script: the game's reading of it, and the page goes on.
    const text = script.toString('latin1');
    const cut = text.slice(0, text.indexOf('\n', Math.floor(text.length / 2)) + 5);
    fs.writeFileSync(path.join(work, 'cut.dat'), cut, 'latin1');
    await page.setInputFiles('#upload-script', path.join(work, 'cut.dat'));
    await page.waitForFunction(() => !document.querySelector('#problem').hidden);
    const problem = await messageOf(page, 'problem');
    check(/^The script is damaged at line \d+/.test(problem), 'a cut script shows ' + problem);
    fs.writeFileSync(path.join(work, 'header.dat'), text.slice(0, 60), 'latin1');
    await page.setInputFiles('#upload-script', path.join(work, 'header.dat'));
    await page.waitForFunction(() => document.querySelector('#watch-message').textContent !== '');
    check((await messageOf(page, 'watch-message')).startsWith('header.dat: not a battle script ('),
      'a script cut in its header shows ' + await messageOf(page, 'watch-message'));
    await page.setInputFiles('#upload-script', path.join(work, 'cli.dat'));
    await page.waitForFunction(() => document.querySelector('#watch-message').textContent === '' &&
      document.querySelector('#problem').hidden);

    // Program files: a plain one opens as the runner decodes it; a guarded one
    // fights but is never shown; random bytes get the game's message.
    await page.click('nav button[data-tab="program"]');
    await page.setInputFiles('#upload-program', path.join(programDir, 'tactician.ai'));
    await page.waitForFunction(() => document.querySelector('#program-message').textContent === 'Opened tactician.ai.');
    const opened = await page.evaluate(() => window.zentrikSite.programText());
    const decoded = cliRun(cli, ['decode', path.join(programDir, 'tactician.ai')]).toString('latin1').replace(/\r\n/g, '\n');
    check(opened.replace(/\r\n/g, '\n') === decoded, 'an opened program file shows another text than the runner decodes');
    fs.writeFileSync(path.join(work, 'guarded.txt'), 'name Guarded\npassword sesame\nsecret_line:\nturn left\ngoto secret_line\n');
    cliRun(cli, ['encode', path.join(work, 'guarded.txt'), path.join(work, 'guarded.ai')]);
    await page.setInputFiles('#upload-program', path.join(work, 'guarded.ai'));
    await page.waitForFunction(() => /guarded by a password/.test(document.querySelector('#program-message').textContent));
    await page.selectOption('#program-list', 'mine:guarded');
    check(!(await page.content()).includes('secret_line'), 'the guarded program\'s text is shown');
    fs.writeFileSync(path.join(work, 'noise.ai'), Buffer.from(Array.from({ length: 700 }, (_, i) => (i * 7919 + 13) % 256)));
    await page.setInputFiles('#upload-program', path.join(work, 'noise.ai'));
    await page.waitForFunction(() => document.querySelector('#program-message').classList.contains('bad'));
    check(await messageOf(page, 'program-message') === 'noise.ai: Error loading file...',
      'random bytes as a program file show ' + await messageOf(page, 'program-message'));
    await page.click('nav button[data-tab="battle"]');
    await (await page.$$('#roster select.program'))[2].selectOption('mine:guarded');
    await page.click('#fight');
    await page.waitForFunction(() => /clicks, \d+ statements/.test(document.querySelector('#battle-message').textContent));
    check(!(await page.content()).includes('secret_line'), 'the guarded program\'s text is shown after its battle');

    // Pictures in a narrow window.
    await page.setViewportSize({ width: 420, height: 900 });
    await page.screenshot({ path: path.join(work, 'watch-420.png'), fullPage: true });
    await page.click('nav button[data-tab="program"]');
    await page.screenshot({ path: path.join(work, 'program-420.png') });
    await page.click('nav button[data-tab="battle"]');
    await page.screenshot({ path: path.join(work, 'battle-420.png'), fullPage: true });
    await page.setViewportSize({ width: 1280, height: 1024 });

    // The bench battle in the page and in the runner, in the same run.
    const web = await page.evaluate(() => window.zentrikSite.bench());
    const bench = cliRun(cli, ['bench', '--battle', '--home', programDir]).toString();
    const benchStatements = Number((/bench battle: (\d+) statements/.exec(bench) || [])[1]);
    const nativeRate = Number((/statements per second\s+(\d+)/.exec(bench) || [])[1]);
    const nativeWallRate = Number((/statements per wall-clock second\s+(\d+)/.exec(bench) || [])[1]);
    check(web.statements === benchStatements, `the bench battle runs ${web.statements} statements in the page, ${benchStatements} in the runner`);
    const size = ['zentrik.wasm', 'zentrik.js', 'zentrik.data', 'main.js', 'worker.js', 'index.html', 'site.css', 'battle.css']
      .reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(siteDir, f)), { level: 9 }).length, 0);
    // The page can tell only wall-clock time; the runner tells CPU time too, which a busy machine does not stretch.
    const percent = (rate) => (100 * web.perSecond / rate).toFixed(0) + '%';
    console.log(`bench battle: ${Math.round(web.perSecond)} statements per wall-clock second in the page; the runner ` +
      `${nativeWallRate} per wall-clock second (page ${percent(nativeWallRate)}), ${nativeRate} per CPU second ` +
      `(page ${percent(nativeRate)}); site ${(size / 1048576).toFixed(2)} MB compressed`);

    for (const url of requests)
      check(url.startsWith(origin) || url.startsWith('blob:') || url.startsWith('data:'), 'the site asked for ' + url);
    await page.close();
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    server.close();
  }
  if (!failures.length) console.log(`site checked; pictures in ${work}`);
}

try {
  const args = process.argv.slice(2);
  if (args.length !== 4) throw new Error('usage: site_test.mjs CLI PROGRAM_DIR SITE_DIR WORK_DIR');
  await siteTest(args);
} catch (e) {
  failures.push(String(e && e.stack ? e.stack : e));
}
if (failures.length) {
  console.error(failures.slice(0, 40).join('\n'));
  process.exit(1);
}
