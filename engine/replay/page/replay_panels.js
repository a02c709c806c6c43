// The battle in a browser, last part: the unit table, the results, the
// timeline, the event log, the controls and keys, and the click the address
// asks for.
// ---- The panels: unit table, results, timeline and log.
const tbody = root.querySelector('#units tbody');
const rows = [];
let picked = -1;
for (let k = 0; k < data.unitCount; k++) {
  const tr = document.createElement('tr');
  tr.dataset.unit = k;
  tr.innerHTML = '<td><span class="swatch"></span><span class="name"></span></td><td class="cell"></td><td class="score"></td>' +
    '<td class="damage"></td><td class="fuel"></td><td class="ammo"></td><td class="heat"></td><td class="doing"></td>';
  tr.querySelector('.swatch').style.background = armyColour(k);
  tr.querySelector('.name').textContent = names[k];
  tr.addEventListener('click', () => pickUnit(picked === k ? -1 : k));
  tbody.appendChild(tr);
  rows.push(tr);
}

const DOING = { movesForward: 'moving', backsUp: 'backing up', turnsLeft: 'turning', turnsRight: 'turning',
  scans: 'scanning', laysMine: 'laying mines', fires: 'firing', discharges: 'discharging energy',
  launchesMissile: 'launching a missile', lobsGrenade: 'lobbing a grenade', raisesShield: 'raising its shield',
  lowersShield: 'lowering its shield', cloaks: 'cloaking', uncloaks: 'uncloaking', repairs: 'repairing',
  usesDataLink: 'using the data link', becomesQueen: 'taking command', overheats: 'overheating' };

function doingOf(u) {
  if (!u.alive) return (u.selfDestructed ? 'self destructed' : 'destroyed') + ' at click ' + eventClick(u.diedAt);
  const parts = [];
  if (u.overheatedAt >= 0 && step - u.overheatedAt < SHUTDOWN_CLICKS && step >= u.overheatedAt) parts.push('cooling off');
  else if (u.actAt === step && DOING[u.act]) parts.push(DOING[u.act]);
  else parts.push('waiting');
  if (u.shield) parts.push('shielded');
  if (u.cloaked) parts.push('cloaked');
  return parts.join(', ');
}

function updateTable() {
  for (let k = 0; k < rows.length; k++) {
    const u = current.units[k], tr = rows[k], known = u.figuresKnown;
    tr.dataset.column = u.column; tr.dataset.row = u.row; tr.dataset.heading = u.heading;
    tr.dataset.score = known ? u.score : ''; tr.dataset.damage = known ? u.damage : '';
    tr.className = (u.alive ? '' : 'dead') + (k === picked ? ' picked' : '');
    const figure = (v) => (known ? String(v) : '\u2013');
    tr.children[1].textContent = cellText(u.column, u.row);
    tr.children[2].textContent = figure(u.score);
    tr.children[3].textContent = figure(u.damage);
    tr.children[4].textContent = figure(u.fuel);
    tr.children[5].textContent = figure(u.ammo);
    tr.children[6].textContent = figure(u.heat);
    tr.children[7].textContent = doingOf(u);
  }
}

const resultsBox = byId('results');
(function fillResults() {
  const list = resultsBox.querySelector('ol');
  const order = [];
  for (let k = 0; k < data.unitCount; k++) order.push(k);
  order.sort((a, b) => finalState.units[b].score - finalState.units[a].score || a - b);
  for (const k of order) {
    const u = finalState.units[k], li = document.createElement('li');
    li.innerHTML = '<span class="swatch"></span><span class="who"></span><span class="score"></span>';
    li.querySelector('.swatch').style.background = armyColour(k);
    li.querySelector('.who').textContent = names[k] + (u.alive ? '' : ' (destroyed at click ' + eventClick(u.diedAt) + ')');
    li.querySelector('.score').textContent = u.figuresKnown ? String(u.score) : '\u2013';
    list.appendChild(li);
  }
  if (!ending) resultsBox.querySelector('summary').textContent = 'Scores at the last click';
})();

const timeline = byId('timeline');
const tctx = timeline.getContext('2d');
// The track with its death marks is drawn once a size; a click moves only the cursor over it.
const track = document.createElement('canvas');
let timelineWidth = 0, timelineHeight = 0; // measured when the window changes size
function drawTimeline() {
  const ratio = window.devicePixelRatio || 1;
  const w = Math.round(timelineWidth * ratio), h = Math.round(timelineHeight * ratio);
  const at = (t) => (lastStep > 0 ? (t / lastStep) * (w - 2) + 1 : 1);
  if (w === 0 || h === 0) return; // not laid out yet
  if (track.width !== w || track.height !== h) {
    timeline.width = track.width = w;
    timeline.height = track.height = h;
    const g = track.getContext('2d');
    g.fillStyle = '#1f242c'; g.fillRect(0, 0, w, h);
    g.fillStyle = '#2a313c'; g.fillRect(0, h * 0.4, w, h * 0.2);
    for (const d of deaths) {
      g.fillStyle = armyColour(d.unit);
      g.fillRect(at(d.step) - ratio, h * 0.1, 2 * ratio, h * 0.8);
    }
  }
  tctx.drawImage(track, 0, 0);
  tctx.fillStyle = 'rgba(120, 140, 170, 0.45)'; tctx.fillRect(0, h * 0.4, at(step), h * 0.2);
  tctx.fillStyle = '#f2b632'; tctx.fillRect(at(step) - 1.5 * ratio, 0, 3 * ratio, h);
}
function seekFromTimeline(ev) {
  const box = timeline.getBoundingClientRect();
  seek(Math.round(((ev.clientX - box.left) / box.width) * lastStep), true);
}
on(timeline, 'pointerdown', (ev) => {
  timeline.setPointerCapture(ev.pointerId);
  seekFromTimeline(ev);
});
on(timeline, 'pointermove', (ev) => { if (ev.buttons & 1) seekFromTimeline(ev); });

// The log shows only the rows in sight, so a long battle's thousands of entries cost nothing.
const ROW_HEIGHT = 22;
const logView = byId('log-view'), logSpacer = byId('log-spacer');
const logRows = byId('log-rows'), logFilter = byId('log-filter');
let shown = null; // the entries of the unit chosen, or null for all
const shownCount = () => (shown ? shown.length : log.step.length);
const entryAt = (n) => (shown ? shown[n] : n);
function firstEntryFrom(target) {
  let lo = 0, hi = shownCount();
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (log.step[entryAt(mid)] < target) lo = mid + 1; else hi = mid;
  }
  return lo;
}
// Reads of the page's layout come before any change to it, so that a click costs no extra layout.
function renderLog() {
  renderRows(logView.scrollTop, logView.clientHeight);
}
function renderRows(scrollTop, height) {
  const first = Math.floor(scrollTop / ROW_HEIGHT);
  const last = Math.min(shownCount(), first + Math.ceil(height / ROW_HEIGHT) + 1);
  logRows.style.top = first * ROW_HEIGHT + 'px';
  logRows.textContent = '';
  for (let n = first; n < last; n++) {
    const e = entryAt(n), div = document.createElement('div');
    div.className = 'entry' + (log.step[e] === step ? ' now' : '');
    div.dataset.step = log.step[e];
    const at = document.createElement('span');
    at.className = 'at';
    at.textContent = log.step[e] <= clicks ? String(eventClick(log.step[e])) : 'end';
    const who = document.createElement('b');
    who.style.color = armyColour(log.unit[e]);
    who.textContent = names[log.unit[e]];
    const text = log.text[e];
    div.append(at, who, (text[0] === "'" ? '' : ' ') + text);
    div.title = eventLabel(log.step[e]) + ': ' + names[log.unit[e]] + (text[0] === "'" ? '' : ' ') + text;
    logRows.appendChild(div);
  }
}
function followLog() {
  const scrollTop = logView.scrollTop, height = logView.clientHeight;
  // The latest entry up to the click shown stays in sight, with what led to it above.
  const n = Math.max(0, firstEntryFrom(step + 1) - 1);
  const top = n * ROW_HEIGHT;
  let target = scrollTop;
  if (top < scrollTop || top > scrollTop + height - ROW_HEIGHT) target = Math.max(0, Math.round(top - height * 0.7));
  logSpacer.style.height = shownCount() * ROW_HEIGHT + 'px';
  if (target !== scrollTop) logView.scrollTop = target;
  renderRows(target, height);
}
on(logView, 'scroll', renderLog);
on(logRows, 'click', (ev) => {
  const entry = ev.target.closest('.entry');
  if (entry) seek(Number(entry.dataset.step), true);
});
logFilter.add(new Option('All units', '-1'));
for (let k = 0; k < data.unitCount; k++) logFilter.add(new Option(names[k], String(k)));
on(logFilter, 'change', () => pickUnit(Number(logFilter.value)));

function pickUnit(k) {
  picked = k;
  logFilter.value = String(k);
  if (k < 0) shown = null;
  else {
    shown = [];
    for (let e = 0; e < log.unit.length; e++) if (log.unit[e] === k) shown.push(e);
  }
  updateTable();
  followLog();
}

// ---- Moving through the battle.
let step = 0, current = stateAt(0), playing = false, speed = 10, lastFrame = 0, owed = 0;
const playButton = byId('play'), where = byId('where');

function show() {
  followLog();
  draw();
  drawTimeline();
  updateTable();
  where.textContent = stepLabel(step) + ' of ' + clicks;
  if (step === lastStep && ending) resultsBox.open = true;
}

function seek(target, keepHash) {
  target = Math.max(0, Math.min(lastStep, Math.round(Number(target) || 0)));
  if (target === step + 1) {
    replayStep(current, target);
  } else if (target !== step) {
    current = stateAt(target);
  }
  step = target;
  show();
  if (keepHash && !playing) writeHash();
}

function writeHash() {
  try { history.replaceState(null, '', '#t=' + step); } catch (e) { /* some browsers refuse it on file:// */ }
}
function readHash() {
  const m = /^#t=(\d+)$/.exec(location.hash);
  return m ? Number(m[1]) : null;
}

function setPlaying(on) {
  playing = on && step < lastStep;
  playButton.textContent = playing ? 'Pause' : 'Play';
  if (playing) {
    lastFrame = performance.now();
    owed = 0;
    requestAnimationFrame(frame);
  } else {
    writeHash();
  }
}
function frame(now) {
  if (!playing) return;
  owed += ((now - lastFrame) / 1000) * speed;
  lastFrame = now;
  const steps = Math.floor(owed);
  if (steps > 0) {
    owed -= steps;
    seek(step + steps, false);
  }
  if (step >= lastStep) setPlaying(false);
  else requestAnimationFrame(frame);
}

const speedBox = byId('speed');
for (const v of [1, 2, 5, 10, 20, 50, 100, 500]) speedBox.add(new Option(v + ' clicks/s', String(v), v === 10, v === 10));
on(speedBox, 'change', () => { speed = Number(speedBox.value); });
on(byId('names'), 'change', (ev) => { showNames = ev.target.checked; draw(); });
on(playButton, 'click', () => setPlaying(!playing));
// A button keeps no focus, or Space would press it as well as play or pause.
for (const b of root.querySelectorAll('#controls button')) on(b, 'click', () => b.blur());
on(byId('to-start'), 'click', () => seek(0, true));
on(byId('to-end'), 'click', () => seek(lastStep, true));
on(byId('step-back'), 'click', () => { setPlaying(false); seek(step - 1, true); });
on(byId('step-on'), 'click', () => { setPlaying(false); seek(step + 1, true); });
on(document, 'keydown', (ev) => {
  const typing = ev.target instanceof HTMLSelectElement || ev.target instanceof HTMLInputElement ||
    ev.target instanceof HTMLTextAreaElement || (ev.target instanceof HTMLElement && ev.target.isContentEditable);
  // The keys belong to the battle only while it is in sight (the site shows other pages too).
  if (typing || ev.altKey || ev.ctrlKey || ev.metaKey || arena.getClientRects().length === 0) return;
  const keys = {
    ' ': () => setPlaying(!playing),
    ArrowLeft: () => { setPlaying(false); seek(step - 1, true); },
    ArrowRight: () => { setPlaying(false); seek(step + 1, true); },
    Home: () => seek(0, true),
    End: () => seek(lastStep, true),
  };
  if (!keys[ev.key]) return;
  ev.preventDefault();
  keys[ev.key]();
});
on(window, 'hashchange', () => { const t = readHash(); if (t !== null && t !== step) seek(t, false); });
function measure() {
  fitArena();
  timelineWidth = timeline.clientWidth;
  timelineHeight = timeline.clientHeight;
}
on(window, 'resize', () => { measure(); show(); });
on(window, 'load', () => { measure(); show(); });

// ---- Opening: the summary line, a damaged script's warning, and the click the address asks for.
const living = finalState.units.filter((u) => u.inBattle && u.alive).length;
byId('summary').textContent = data.map + ' \u00b7 ' + data.unitCount + ' units \u00b7 ' + clicks +
  ' clicks \u00b7 ' + living + ' still standing at the end';
if (data.problem) {
  const p = byId('problem');
  p.textContent = data.problem;
  p.hidden = false;
}
measure();
const asked = readHash();
if (asked !== null) {
  current = stateAt(asked);
  step = Math.max(0, Math.min(lastStep, asked));
}
show();

// What a test or a curious player can ask of the page from the console.
// ground(): the flags, mines and trees of every cell, row by row, as 'F', 'M', 'T' or a blank.
const ITEM_LETTERS = { [GROUND.flag]: 'F', [GROUND.mine]: 'M', [GROUND.tree]: 'T' };
const replay = { seek: (t) => seek(t, true), step: () => step, lastStep, clicks,
  ground: () => Array.from(current.ground, (g) => ITEM_LETTERS[g] || ' ').join(''),
  close: () => { playing = false; listening.abort(); } };
window.zentrikReplay = replay;
return replay;
