// The site: write a program, set up a battle against the samples, watch it
// with the same view as a battle's web page, and take every file home.
import { engine, fromBytes } from './engine_client.js';
import { makeEditor, editorText, setEditorText, markFindings } from './editor.js';
import { programName, samplePrograms, myPrograms, sampleText, myProgram, keepProgram, forgetProgram } from './programs.js';
import { showBattle, viewMarkup } from 'zentrik-battle-view';

const $ = (id) => document.getElementById(id);
const ROSTER_SLOTS = 10;
const DEFAULT_ARMIES = [1, 2, 3, 4, 5, 1, 2, 3, 4, 5];

function say(id, text, bad) {
  const p = $(id);
  p.textContent = text;
  p.classList.toggle('bad', Boolean(bad));
}

function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

const readFile = (file) => file.arrayBuffer().then((b) => new Uint8Array(b));

// ---- The pages of the site.
function showTab(name) {
  for (const b of document.querySelectorAll('nav button')) b.classList.toggle('on', b.dataset.tab === name);
  for (const t of document.querySelectorAll('.tab')) t.hidden = t.id !== 'tab-' + name;
  if (name === 'watch' && replay) window.dispatchEvent(new Event('resize'));
}
for (const b of document.querySelectorAll('nav button')) b.addEventListener('click', () => showTab(b.dataset.tab));

// ---- The program editor.
let editor = null, editing = '';

function fillProgramList() {
  const list = $('program-list');
  list.textContent = '';
  list.add(new Option('(new program)', ''));
  const mineGroup = document.createElement('optgroup');
  mineGroup.label = 'My programs';
  for (const name of myPrograms()) mineGroup.append(new Option(name + (myProgram(name).guarded ? ' (guarded)' : ''), 'mine:' + name));
  const sampleGroup = document.createElement('optgroup');
  sampleGroup.label = 'Samples (opened as a copy)';
  for (const name of samplePrograms()) sampleGroup.append(new Option(name, 'sample:' + name));
  list.append(mineGroup, sampleGroup);
  list.value = editing ? 'mine:' + editing : '';
  fillRosterChoices();
}

function openProgram(choice) {
  const [kind, name] = [choice.slice(0, choice.indexOf(':')), choice.slice(choice.indexOf(':') + 1)];
  if (!choice) {
    editing = '';
    $('program-name').value = 'my_tank';
    setEditorText(editor, 'name My Tank\nauthor Me\n\nstart:\nscan forward\nif scan found enemy then fire weapon\nmove forward\ngoto start\n');
  } else if (kind === 'sample') {
    editing = '';
    $('program-name').value = 'my_' + name;
    setEditorText(editor, sampleText(name));
  } else {
    const p = myProgram(name);
    if (p.guarded) {
      say('program-message', name + ' is guarded by a password: it fights in battles but is never shown.');
      $('program-list').value = editing ? 'mine:' + editing : '';
      return;
    }
    editing = name;
    $('program-name').value = name;
    setEditorText(editor, p.text);
  }
  $('findings').textContent = '';
  say('program-message', '');
}

async function verifyProgram() {
  const findings = await engine.verify(editorText(editor));
  markFindings(editor, findings);
  const list = $('findings');
  list.textContent = '';
  for (const f of findings) {
    const li = document.createElement('li');
    li.textContent = f.text;
    li.addEventListener('click', () => {
      const line = editor.state.doc.line(Math.min(Math.max(1, f.line), editor.state.doc.lines));
      editor.dispatch({ selection: { anchor: line.from }, scrollIntoView: true });
      editor.focus();
    });
    list.append(li);
  }
  say('program-message', findings.length ? findings.length + ' line(s) a battle would report.' : 'No errors found.', findings.length > 0);
  return findings;
}

function saveProgram() {
  const name = programName($('program-name').value);
  $('program-name').value = name;
  const kept = keepProgram(name, { text: editorText(editor) });
  editing = name;
  fillProgramList();
  say('program-message', kept ? 'Saved ' + name + ' in this browser.' : 'Saved for this visit only: the browser keeps no more.', !kept);
}

async function uploadProgram(file) {
  const bytes = await readFile(file);
  const name = programName(file.name);
  if (/\.ai$/i.test(file.name)) {
    const opened = await engine.decode(bytes);
    if (opened.message === 'Access denied...') {
      keepProgram(name, { guarded: true, bytes });
      fillProgramList();
      say('program-message', name + ' is guarded by a password: it can fight, but it is never shown.');
      return;
    }
    if (opened.message) {
      say('program-message', file.name + ': ' + opened.message, true);
      return;
    }
    keepProgram(name, { text: fromBytes(opened.text) });
  } else {
    keepProgram(name, { text: fromBytes(bytes) });
  }
  fillProgramList();
  openProgram('mine:' + name);
  say('program-message', 'Opened ' + file.name + '.');
}

$('program-list').addEventListener('change', (e) => openProgram(e.target.value));
$('verify').addEventListener('click', verifyProgram);
$('save').addEventListener('click', saveProgram);
$('delete').addEventListener('click', () => {
  if (!editing) return;
  forgetProgram(editing);
  editing = '';
  fillProgramList();
  openProgram('');
});
$('download-text').addEventListener('click', () => download(programName($('program-name').value) + '.txt', editorText(editor), 'text/plain'));
$('download-ai').addEventListener('click', async () =>
  download(programName($('program-name').value) + '.ai', await engine.encode(editorText(editor)), 'application/octet-stream'));
$('upload-program').addEventListener('change', (e) => {
  if (e.target.files[0]) uploadProgram(e.target.files[0]).catch((err) => say('program-message', String(err), true));
  e.target.value = '';
});

// ---- The battle's set-up: the roster, the arena, the settings, the seed.
let game = null;

function fillRosterChoices() {
  for (const select of document.querySelectorAll('#roster select.program')) {
    const was = select.value;
    select.textContent = '';
    select.add(new Option('(empty)', ''));
    for (const name of myPrograms()) select.add(new Option(name + (myProgram(name).guarded ? ' (guarded)' : ''), 'mine:' + name));
    for (const name of samplePrograms()) select.add(new Option(name + ' (sample)', 'sample:' + name));
    select.value = [...select.options].some((o) => o.value === was) ? was : '';
  }
}

function buildSetup() {
  const roster = $('roster');
  for (let slot = 0; slot < ROSTER_SLOTS; slot++) {
    const row = document.createElement('div');
    row.className = 'slot';
    row.innerHTML = '<span class="number"></span><select class="program"></select><select class="army"></select>';
    row.querySelector('.number').textContent = String(slot + 1).padStart(2, '0');
    const army = row.querySelector('.army');
    for (let a = 1; a <= 5; a++) army.add(new Option('Army ' + a, String(a), false, a === DEFAULT_ARMIES[slot]));
    roster.append(row);
  }
  fillRosterChoices();
  const starting = ['sample:hunter', 'sample:sniper'];
  document.querySelectorAll('#roster select.program').forEach((s, i) => { if (starting[i]) s.value = starting[i]; });
  for (const title of game.maps) $('map').add(new Option(title, title, false, title === game.startMap));
  const box = $('settings');
  for (const s of game.settings) {
    if (s.name === 'battlesRequested') continue; // the site plays one battle at a time
    const label = document.createElement('label');
    const input = document.createElement('input');
    input.name = s.name;
    input.dataset.initial = s.value;
    if (s.isSwitch) {
      input.type = 'checkbox';
      input.checked = s.value === '1';
      label.className = 'switch';
      label.append(input, ' ' + s.name);
    } else {
      input.type = 'text';
      input.value = s.value;
      input.size = 6;
      label.append(s.name + ' ', input);
    }
    box.append(label);
  }
}

// The settings the player changed, as `zentrik-cli battle --set NAME=VALUE` takes them.
function changedSettings() {
  const sets = [];
  for (const input of $('settings').querySelectorAll('input')) {
    const value = input.type === 'checkbox' ? (input.checked ? '1' : '0') : input.value;
    if (value !== input.dataset.initial) sets.push([input.name, value]);
  }
  return sets;
}

async function programFile(choice) {
  const name = choice.slice(choice.indexOf(':') + 1);
  if (choice.startsWith('sample:')) return { name: name + '.ai', bytes: await engine.encode(sampleText(name)) };
  const p = myProgram(name);
  return { name: name + '.ai', bytes: p.guarded ? p.bytes : await engine.encode(p.text) };
}

function randomSeed() {
  const words = crypto.getRandomValues(new Uint32Array(1));
  return String(words[0]);
}

async function fight() {
  const programs = [], armies = [];
  for (const row of document.querySelectorAll('#roster .slot')) {
    const choice = row.querySelector('.program').value;
    if (!choice) continue;
    programs.push(await programFile(choice));
    armies.push(Number(row.querySelector('.army').value));
  }
  if (!programs.length) {
    say('battle-message', 'Put at least one program on the roster.', true);
    return null;
  }
  const seedText = $('seed').value.trim();
  if (seedText && !/^\d{1,19}$/.test(seedText)) {
    say('battle-message', 'The seed is a whole number, 0 or more.', true);
    return null;
  }
  const seed = seedText || randomSeed();
  $('fight').disabled = true;
  say('battle-message', 'The battle runs…');
  try {
    const report = await engine.battle({ programs, armies, map: $('map').value, settings: changedSettings(), seed });
    if (!report.played) {
      say('battle-message', report.messages.join('\n') || 'The battle did not start.', true);
      return report;
    }
    say('battle-message', (report.messages.length ? report.messages.join('\n') + '\n' : '') +
      `Seed ${seed}: ${report.clicks} clicks, ${report.statements} statements in ${report.seconds.toFixed(2)} s.`);
    await watch(report.script, { narrative: report.narrative, card: report.card, results: report.results });
    showTab('watch');
    return report;
  } finally {
    $('fight').disabled = false;
  }
}
$('fight').addEventListener('click', () => fight().catch((e) => say('battle-message', String(e), true)));

// ---- The bench battle: the first ten samples by name on the open field,
// seed 1, 5000 clicks, tournament settings on, as `zentrik-cli bench` plays it.
async function bench() {
  const names = samplePrograms().slice(0, 10);
  const programs = [];
  for (const name of names) programs.push(await programFile('sample:' + name));
  const request = { programs, map: 'Open Field', seed: '1', settings: [['clickLimit', '5000'], ['tournamentOptions', '1']] };
  let best = null;
  for (let run = 0; run < 3; run++) {
    say('bench-result', 'Bench battle ' + (run + 1) + ' of 3…');
    const r = await engine.battle(request);
    if (!r.played) throw new Error(r.messages.join('\n'));
    if (!best || r.seconds < best.seconds) best = r;
  }
  const perSecond = best.statements / best.seconds;
  say('bench-result', `Bench battle: ${best.statements} statements, ${best.clicks} clicks in ${best.seconds.toFixed(3)} s: ` +
    `${Math.round(perSecond)} statements per second (fastest of 3).`);
  return { statements: best.statements, clicks: best.clicks, seconds: best.seconds, perSecond };
}
$('bench').addEventListener('click', () => bench().catch((e) => say('bench-result', String(e), true)));

// ---- Watching a battle: the view of the battle's web page, and its files.
let replay = null, shown = null;

async function watch(script, extras) {
  const read = await engine.replay(script);
  if (read.message) {
    say('watch-message', read.message, true);
    return false;
  }
  if (replay) replay.close();
  // A new battle opens at its start, not at the click the previous one was left at ("#t=N").
  history.replaceState(null, '', location.pathname + location.search);
  const root = $('tab-watch');
  $('view').innerHTML = viewMarkup;
  $('watch-title').textContent = read.title;
  shown = Object.assign({ script, title: read.title }, extras);
  replay = showBattle(JSON.parse(read.data), root);
  $('narrative').textContent = shown.narrative ? fromBytes(shown.narrative) : '';
  $('narrative-box').hidden = !shown.narrative;
  for (const id of ['download-card', 'download-narrative']) $(id).disabled = !shown[id === 'download-card' ? 'card' : 'narrative'];
  for (const id of ['download-script', 'download-page']) $(id).disabled = false;
  say('watch-message', '');
  return true;
}

$('download-script').addEventListener('click', () => download('3DBattle.dat', shown.script, 'application/octet-stream'));
$('download-card').addEventListener('click', () => download('3DBattle.card.json', shown.card, 'application/json'));
$('download-narrative').addEventListener('click', () => download('narrative.txt', shown.narrative, 'text/plain'));
$('download-page').addEventListener('click', async () =>
  download(programName(shown.title) + '.html', await engine.page(shown.script, shown.title), 'text/html'));
$('upload-script').addEventListener('change', async (e) => {
  const file = e.target.files[0];
  e.target.value = '';
  if (!file) return;
  const ok = await watch(await readFile(file), {});
  if (!ok) say('watch-message', file.name + ': ' + $('watch-message').textContent, true);
});

// ---- Opening.
async function open() {
  game = await engine.describe();
  if (game.problem) {
    say('program-message', game.problem, true);
    return;
  }
  editor = makeEditor($('editor'), engine.colour);
  buildSetup();
  fillProgramList();
  openProgram('');
  showTab('program');
}

// What the browser test (or a curious player) can ask of the site.
window.zentrikSite = { ready: open(), fight, bench, verify: verifyProgram, replay: () => replay,
  programText: () => editorText(editor) };
