// Opens the web page of a real battle in Debian's Chromium and holds what it
// shows against the engine's own record of the battle: at several clicks,
// reached by seeking, by the keyboard and by "#t=N" in the address, every
// unit's cell, score and damage must be the engine's. Saves pictures of the
// page in a wide and a narrow window.
//
//   node replay_page_test.mjs CLI BATTLE_MARKS PROGRAM_DIR WORK_DIR
//   node replay_page_test.mjs --measure PAGE.html      (seek and load times)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const { chromium } = await import('playwright-core').catch(() => {
  console.error('playwright-core is not installed in tests/browser: run ./tools/setup');
  process.exit(1);
});

const FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
}

async function openBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zentrik-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.ZENTRIK_CHROMIUM || '/usr/bin/chromium',
    headless: true, chromiumSandbox: false, args: FLAGS, viewport: { width: 1280, height: 1024 },
  });
  return { context, close: async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); } };
}

// A page that must load nothing from anywhere but its own file and raise no error.
async function openPage(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => failures.push('page error: ' + e.message));
  page.on('request', (r) => check(r.url().startsWith('file:'), 'the page asked the network for ' + r.url()));
  await page.goto(url);
  await page.waitForFunction(() => window.zentrikReplay !== undefined);
  return page;
}

const tableOf = (page) => page.$$eval('#units tbody tr', (rows) => rows.map((tr) => ({
  column: Number(tr.dataset.column), row: Number(tr.dataset.row),
  score: tr.dataset.score === '' ? null : Number(tr.dataset.score),
  damage: tr.dataset.damage === '' ? null : Number(tr.dataset.damage),
  dead: tr.classList.contains('dead'), cell: tr.querySelector('.cell').textContent, heading: Number(tr.dataset.heading),
})));

async function compareWithEngine(page, marks, click, how) {
  const shown = await tableOf(page);
  const engine = marks.marks[click - 1];
  check(shown.length === marks.units, `${how}: ${shown.length} rows for ${marks.units} units`);
  engine.forEach((m, k) => {
    const s = shown[k] || {};
    const at = `${how}, click ${click}, unit ${k + 1}`;
    check(s.column === m.column && s.row === m.row, `${at}: cell (${s.column}, ${s.row}), engine (${m.column}, ${m.row})`);
    check(s.cell === `(${m.column}, ${m.row})`, `${at}: the table shows ${s.cell}`);
    check(s.score === m.score, `${at}: score ${s.score}, engine ${m.score}`);
    check(s.damage === m.damage, `${at}: damage ${s.damage}, engine ${m.damage}`);
    check(s.dead === !m.alive, `${at}: shown ${s.dead ? 'dead' : 'alive'}, engine ${m.alive ? 'alive' : 'dead'}`);
    check(s.heading === m.heading, `${at}: heading ${s.heading}, engine ${m.heading}`);
  });
  const ground = await page.evaluate(() => window.zentrikReplay.ground());
  const items = marks.items[click - 1];
  for (let at = 0; at < items.length; at++) {
    if (ground[at] !== items[at]) {
      check(false, `${how}, click ${click}: cell (${at % 45}, ${Math.floor(at / 45)}) shows '${ground[at]}', engine '${items[at]}'`);
      break;
    }
  }
}

async function browserTest(args) {
  const [cli, battleMarks, programDir, work] = args.map((a) => path.resolve(a));
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  execFileSync(battleMarks, [programDir, work, 'Tank Base 1', '3', '600', 'hunter.ai', 'sniper.ai', 'minelayer.ai',
    'cloaked_raider.ai', 'tactician.ai', 'flag_collector.ai'], { stdio: 'inherit' });
  const pagePath = path.join(work, 'battle.html');
  execFileSync(cli, ['replay-html', path.join(work, 'battle.dat'), pagePath, '--title', 'Six tanks at Tank Base 1'], { stdio: 'inherit' });
  const marks = JSON.parse(fs.readFileSync(path.join(work, 'marks.json'), 'utf8'));
  const clicks = marks.marks.length;
  const url = pathToFileURL(pagePath).href;

  const browser = await openBrowser();
  try {
    const page = await openPage(browser.context, url);
    const lastStep = await page.evaluate(() => window.zentrikReplay.lastStep);
    check(await page.evaluate(() => window.zentrikReplay.clicks) === clicks, 'the page counts another number of clicks');
    // Backwards and forwards across the snapshots, as a player drags the timeline.
    for (const click of [clicks, 1, 63, 64, 65, 200, Math.floor(clicks / 2), 2, clicks - 1]) {
      await page.evaluate((t) => window.zentrikReplay.seek(t), click);
      await compareWithEngine(page, marks, click, 'seek');
      check(await page.evaluate(() => location.hash) === '#t=' + click, `seek to ${click} leaves the address at another click`);
    }
    // Keys: Home, Right, Right, Left, End.
    await page.keyboard.press('Home');
    check(await page.evaluate(() => window.zentrikReplay.step()) === 0, 'Home goes to the start');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowLeft');
    await compareWithEngine(page, marks, 1, 'keys');
    await page.keyboard.press('End');
    check(await page.evaluate(() => window.zentrikReplay.step()) === lastStep, 'End goes to the end');
    const results = await page.$$eval('#results li .score', (items) => items.map((i) => Number(i.textContent)));
    const expected = [...marks.final].sort((a, b) => b - a);
    check(JSON.stringify(results) === JSON.stringify(expected), `final results ${results}, engine ${expected}`);
    // A death is told at the click the narrative and the viewer name: the clicks completed before it.
    const told = await page.$$eval('#results li .who', (items) => items.map((i) => /destroyed at click (\d+)/.exec(i.textContent))
      .filter((m) => m).map((m) => Number(m[1])).sort((a, b) => a - b));
    const deaths = [];
    for (let k = 0; k < marks.units; k++) {
      const c = marks.marks.findIndex((click) => !click[k].alive) + 1;
      if (c > 0) deaths.push(c - 1);
    }
    deaths.sort((a, b) => a - b);
    check(told.length > 0 && JSON.stringify(told) === JSON.stringify(deaths), `deaths told at clicks ${told}, narrative ${deaths}`);
    // Space plays: some clicks later the page has moved on.
    await page.keyboard.press('Home');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.zentrikReplay.step() >= 3);
    await page.keyboard.press('Space');
    // A click on a log entry goes to its click.
    const entry = await page.$('#log-rows .entry');
    if (entry) {
      const target = Number(await entry.getAttribute('data-step'));
      await entry.click();
      check(await page.evaluate(() => window.zentrikReplay.step()) === target, 'a log entry does not go to its click');
    } else {
      check(false, 'the event log is empty');
    }
    await page.close();

    // "#t=N" opens at click N; the pictures players would post.
    const at = Math.min(clicks, 250);
    const wide = await openPage(browser.context, url + '#t=' + at);
    await compareWithEngine(wide, marks, at, '#t=' + at);
    await wide.screenshot({ path: path.join(work, 'page-1280x1024.png') });
    await wide.close();
    const narrowContext = browser.context;
    const narrow = await openPage(narrowContext, url + '#t=' + at);
    await narrow.setViewportSize({ width: 420, height: 900 });
    await narrow.evaluate(() => window.dispatchEvent(new Event('resize')));
    await narrow.screenshot({ path: path.join(work, 'page-narrow.png'), fullPage: true });
    await narrow.close();
  } finally {
    await browser.close();
  }
  if (!failures.length) console.log(`checked a battle of ${clicks} clicks; pictures in ${work}`);
}

// Load and seek times of a page, in milliseconds, as the browser measures them.
async function measure([pagePath]) {
  const browser = await openBrowser();
  try {
    const page = await openPage(browser.context, pathToFileURL(path.resolve(pagePath)).href);
    // From the start of the navigation to the page ready, then each seek until the next frame is drawn.
    const loaded = await page.evaluate(() => performance.now());
    const times = await page.evaluate(async () => {
      const r = window.zentrikReplay, out = [], work = [];
      const nextFrame = () => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
      for (let i = 0; i < 40; i++) {
        const target = Math.floor((((i * 17) % 40) / 40) * r.lastStep);
        await nextFrame();
        const t0 = performance.now();
        r.seek(target);
        work.push(performance.now() - t0);
        await nextFrame();
        out.push(performance.now() - t0);
      }
      const order = (a, b) => a - b;
      return { frame: out.sort(order), work: work.sort(order) };
    });
    const clicks = await page.evaluate(() => window.zentrikReplay.clicks);
    const size = fs.statSync(pagePath).size;
    console.log(`${clicks} clicks, page ${(size / 1048576).toFixed(2)} MB, ready ${Math.round(loaded)} ms after ` +
      `opening; a seek's own work: median ${times.work[20].toFixed(1)} ms, slowest ${times.work[39].toFixed(1)} ms; ` +
      `to the next frame drawn: median ${times.frame[20].toFixed(1)} ms, slowest ${times.frame[39].toFixed(1)} ms`);
  } finally {
    await browser.close();
  }
}

const args = process.argv.slice(2);
try {
  if (args[0] === '--measure') await measure(args.slice(1));
  else if (args.length === 4) await browserTest(args);
  else throw new Error('usage: replay_page_test.mjs CLI BATTLE_MARKS PROGRAM_DIR WORK_DIR | --measure PAGE.html');
} catch (e) {
  failures.push(String(e && e.stack ? e.stack : e));
}
if (failures.length) {
  console.error(failures.slice(0, 40).join('\n'));
  process.exit(1);
}
