// The battle in a browser, first part: the records. They come packed in the
// page and are read by the same rules as the viewer reads a battle script:
// the battle at any click is the start state with every record up to that
// click applied in order. Snapshots every few clicks make any click,
// backwards or forwards, a snapshot copy and a short replay away.
//
// These parts make up the body of showBattle(data, root): `data` is the
// battle as the engine packs it (replayPageData), `root` the document or the
// element holding the page's view (replay_view.html). The battle's web page
// calls it once; the site calls it for every battle it shows, and close()
// lets go of the previous one.
const byId = (id) => root.querySelector('#' + id);
const listening = new AbortController();
const on = (target, type, handler) => target.addEventListener(type, handler, { signal: listening.signal });
const COLUMNS = 45, ROWS = 32, UNITS = 10, SHUTDOWN_CLICKS = 10, SNAPSHOT_EVERY = 64;
const ARMY_COLOURS = ['#de3e34', '#3476e8', '#3ab254', '#f0ba24', '#aa54d6'];
const GROUND = { open: 0, wall: 1, barrier: 2, tree: 3, flag: 4, mine: 5 };
// The ground colours of the backdrops: plain, desert, forest, rock, frost.
const SOILS = [['#76805f', '#6c7658'], ['#b09c70', '#a49066'], ['#627854', '#5a6e4d'], ['#7a7064', '#70665c'],
  ['#96a0a8', '#8a949e']];

// The record kinds by name, as the game's vocabulary spells them.
const code = data.codes;
const nameOfLetters = {};
for (const name in code) nameOfLetters[code[name]] = name;
const UNIT_TYPE = code.movesForward[0], STATUS_TYPE = code.score[0], CLICK_TYPE = code.clickEnds[0];
const FIGURES = { [code.score]: 'score', [code.damage]: 'damage', [code.fuel]: 'fuel', [code.ammo]: 'ammo',
  [code.burn]: 'burn', [code.heat]: 'heat' };
const kinds = data.kinds.map((letters) => ({ type: letters[0], action: letters[1], name: nameOfLetters[letters] || '',
  figure: FIGURES[letters] }));

// ---- Unpacking: kind and unit in one number, then the changes of the two values.
const records = (function unpack() {
  const bytes = atob(data.records);
  const n = data.count, slots = data.slots;
  const kind = new Uint16Array(n), unit = new Int32Array(n), px = new Float64Array(n), py = new Float64Array(n);
  const lastX = new Float64Array(kinds.length * slots), lastY = new Float64Array(kinds.length * slots);
  let at = 0;
  function number() {
    let v = 0, scale = 1, b;
    do {
      b = bytes.charCodeAt(at++);
      v += (b & 127) * scale;
      scale *= 128;
    } while (b & 128);
    return v;
  }
  function signed() {
    const u = number();
    return u % 2 ? -(u + 1) / 2 : u / 2;
  }
  for (let i = 0; i < n; i++) {
    const first = number();
    const k = Math.floor(first / slots), slot = first % slots;
    const id = slot === slots - 1 ? signed() : slot;
    const x = lastX[first] + signed(), y = lastY[first] + signed();
    lastX[first] = x;
    lastY[first] = y;
    kind[i] = k; unit[i] = id; px[i] = x; py[i] = y;
  }
  return { kind, unit, px, py, count: n };
})();

// ---- The battle state and the reading of one record.
const isBarrierLetter = (c) => c === 'H' || c === 'V' || (c >= '2' && c <= '8');
const isStartLetter = (c) => c === 'Z' || (c >= 'I' && c <= 'R');
const COMPASS = [[0, -1], [1, -1], [1, 0], [1, 1], [0, 1], [-1, 1], [-1, 0], [-1, -1]];
const headingStep = (h) => ([[0, 0], [0, -1], [1, 0], [0, 1], [-1, 0]][h >= 1 && h <= 4 ? h : 0]);
const inside = (c, r) => c >= 0 && c < COLUMNS && r >= 0 && r < ROWS;
const clampRow = (v) => Math.max(-1000, Math.min(1000, v));
const nodeEnabled = data.node[2] !== 0 && (data.node[0] !== 0 || data.node[1] !== 0);

function startState() {
  const s = { click: 0, ended: false, ground: new Uint8Array(COLUMNS * ROWS), owner: new Int8Array(COLUMNS * ROWS).fill(-1), units: [] };
  const text = data.rows.join('');
  for (let r = 0; r < ROWS; r++) {
    for (let c = 0; c < COLUMNS; c++) {
      const at = c + COLUMNS * r, letter = at < text.length ? text[at] : ' ';
      const border = r === 0 || r === ROWS - 1 || c === 0 || c === COLUMNS - 1;
      const nodeCentre = nodeEnabled && c === data.node[0] && r === data.node[1];
      let g = GROUND.open;
      if (letter === 'F') g = GROUND.flag;
      else if (letter === '9') g = GROUND.mine;
      else if (letter === '1') g = GROUND.tree;
      else if (letter === '0') g = border ? GROUND.wall : GROUND.open;
      else if (isBarrierLetter(letter)) g = nodeCentre ? GROUND.open : GROUND.barrier;
      else if (border && isStartLetter(letter)) g = GROUND.wall;
      s.ground[at] = g;
    }
  }
  for (let k = 0; k < UNITS; k++) {
    const h = data.units[k], used = k < data.unitCount;
    s.units.push({ inBattle: used, alive: used, selfDestructed: false, column: used ? h.column : 0, row: used ? h.row : 0,
      heading: used ? h.heading : 0, score: 0, damage: 0, fuel: 0, ammo: 0, burn: 0, heat: 0, figuresKnown: false,
      finalScore: false, shield: false, cloaked: false, queen: false, overheatedAt: -1, diedAt: -1, scanKind: 0,
      scanDetail: 0, scannedAt: -1, missile: { flying: false, column: 0, row: 0, heading: 0 },
      grenade: { flying: false, column: 0, row: 0, heading: 0 }, act: '', actAt: -1 });
  }
  return s;
}

function copyState(s) {
  return { click: s.click, ended: s.ended, ground: s.ground.slice(), owner: s.owner.slice(),
    units: s.units.map((u) => Object.assign({}, u, { missile: Object.assign({}, u.missile), grenade: Object.assign({}, u.grenade) })) };
}

function setGround(s, c, r, g, owner) {
  if (!inside(c, r)) return;
  s.ground[c + COLUMNS * r] = g;
  s.owner[c + COLUMNS * r] = owner === undefined ? -1 : owner;
}
// Only what the record says vanished goes: a damaged record cannot knock down a wall.
function clearGround(s, c, r, g) {
  if (inside(c, r) && s.ground[c + COLUMNS * r] === g) setGround(s, c, r, GROUND.open);
}

function apply(s, i) {
  const k = kinds[records.kind[i]], id = records.unit[i], x = records.px[i], y = records.py[i];
  if (k.type === CLICK_TYPE) {
    if (k.name === 'clickEnds') s.click++;
    return;
  }
  if (id < 0 || id >= UNITS) return;
  const u = s.units[id];
  if (!u.inBattle) return;
  if (k.type === UNIT_TYPE) return unitRecord(s, u, id, k, x, clampRow(y));
  if (k.type === STATUS_TYPE) {
    const field = k.figure;
    if (!field) return;
    u[field] = y;
    u.figuresKnown = true;
    if (s.ended && field === 'score') u.finalScore = true;
    return;
  }
  const p = k.type === code.missileFlies[0] ? u.missile : k.type === code.grenadeFlies[0] ? u.grenade : null;
  const flies = k.action === code.missileFlies[1], goesOff = k.action === code.missileDetonates[1];
  if (p && (flies || goesOff)) {
    p.flying = flies;
    p.column = x;
    p.row = clampRow(y);
    return;
  }
  if (k.name === 'flagGone') clearGround(s, x, clampRow(y), GROUND.flag);
  if (k.name === 'mineGoesOff') clearGround(s, x, clampRow(y), GROUND.mine);
  if (k.name === 'treeDestroyed') clearGround(s, x, clampRow(y), GROUND.tree);
}

function unitRecord(s, u, id, k, column, row) {
  const thisClick = s.click + 1;
  u.act = k.name;
  u.actAt = thisClick;
  if (k.name === 'movesForward' || k.name === 'backsUp') {
    // The record names the cell left or, half-way through the step, the
    // cell entered; the unit always ends one cell further on.
    let [dc, dr] = headingStep(u.heading);
    if (k.name === 'backsUp') [dc, dr] = [-dc, -dr];
    const known = (column === u.column && row === u.row) || (column === u.column + dc && row === u.row + dr);
    if (!known) { u.column = column; u.row = row; }
    u.column += dc;
    u.row += dr;
    return;
  }
  if (k.name === 'scans') {
    u.scanKind = column; u.scanDetail = row; u.scannedAt = thisClick;
    return;
  }
  if (k.name === 'laysMine') return setGround(s, column, row, GROUND.mine, id);
  // Every other unit record names the unit's own cell.
  u.column = column;
  u.row = row;
  switch (k.name) {
    case 'turnsLeft': u.heading = u.heading <= 1 ? 4 : u.heading - 1; break;
    case 'turnsRight': u.heading = u.heading >= 4 ? 1 : u.heading + 1; break;
    case 'discharges':
      // The blast burns away flags, mines and trees all around.
      for (const [dc, dr] of COMPASS)
        for (const g of [GROUND.flag, GROUND.mine, GROUND.tree]) clearGround(s, column + dc, row + dr, g);
      break;
    case 'selfDestructs':
      u.alive = false; u.selfDestructed = true; u.diedAt = thisClick; u.shield = u.cloaked = false;
      break;
    case 'destroyed':
      u.alive = false; u.diedAt = thisClick; u.shield = u.cloaked = false;
      setGround(s, column, row, GROUND.flag, id);
      break;
    case 'launchesMissile': u.missile = { flying: true, column, row, heading: u.heading }; break;
    case 'lobsGrenade': u.grenade = { flying: true, column, row, heading: u.heading }; break;
    case 'raisesShield': u.shield = true; break;
    case 'lowersShield': u.shield = false; break;
    case 'cloaks': u.cloaked = true; break;
    case 'uncloaks': u.cloaked = false; break;
    case 'becomesQueen': u.queen = true; break;
    case 'overheats': u.overheatedAt = thisClick; u.shield = false; break;
    default: break; // shots, repairs and data links leave no mark on the state
  }
}

function unitAt(s, c, r) {
  for (let k = 0; k < UNITS; k++) if (s.units[k].alive && s.units[k].column === c && s.units[k].row === r) return k;
  return -1;
}

// ---- Steps: 0 the start, n the battle after click n, and one more for the
// records after the last click mark (the final scores, or a click cut short).
const names = data.units.map((u, k) => (u.name.trim() || 'Unit ' + (k + 1)));
const stepEnds = [0];
for (let i = 0; i < records.count; i++) if (kinds[records.kind[i]].name === 'clickEnds') stepEnds.push(i + 1);
const clicks = stepEnds.length - 1;
let ending = false;
if (stepEnds[clicks] < records.count) {
  ending = data.complete;
  for (let i = stepEnds[clicks]; i < records.count && ending; i++) ending = kinds[records.kind[i]].name === 'score';
  stepEnds.push(records.count);
}
const lastStep = stepEnds.length - 1;
const stepLabel = (step) => (step <= 0 ? 'Start' : step <= clicks ? 'Click ' + step : ending ? 'The end' : 'Click ' + step + ' (cut short)');
// The narrative and the viewer name what happens in a click by the clicks
// completed before it: the records of step n are those of click n - 1.
const eventClick = (step) => step - 1;
const eventLabel = (step) => (step <= clicks ? 'Click ' + eventClick(step) : 'The end');

function replayStep(s, step) {
  if (step > clicks && ending) s.ended = true;
  for (let i = stepEnds[step - 1]; i < stepEnds[step]; i++) apply(s, i);
}

// ---- The event log in words, and the deaths for the timeline.
const HEADINGS = ['nowhere', 'north', 'east', 'south', 'west'];
const SCANS = ['scans', 'scans its perimeter', 'scans position ', 'makes a gps scan', 'makes a cross scan',
  'makes a corner scan', 'scans forward', 'scans left', 'scans right', 'makes a long range scan'];
const cellText = (c, r) => '(' + c + ', ' + r + ')';
const UNIT_WORDS = {
  laysMine: (u, c, r) => 'lays a mine at ' + cellText(c, r),
  fires: (u) => 'fires its weapon facing ' + HEADINGS[u.heading] ,
  discharges: () => 'discharges energy',
  selfDestructs: () => 'self destructs',
  launchesMissile: (u) => 'launches a missile facing ' + HEADINGS[u.heading],
  lobsGrenade: (u) => 'lobs a grenade facing ' + HEADINGS[u.heading],
  raisesShield: () => 'raises its shield',
  lowersShield: () => 'lowers its shield',
  cloaks: () => 'cloaks',
  uncloaks: (u, c, r, wasCloaked) => (wasCloaked ? 'uncloaks' : ''),
  repairs: () => 'attempts repairs',
  usesDataLink: () => 'uses the data link',
  becomesQueen: () => 'becomes Hive Commander',
  overheats: () => 'overheats and shuts down to cool off',
  destroyed: (u, c, r) => 'is destroyed: a memorial flag marks ' + cellText(c, r),
};
const ROUTINE = new Set(['movesForward', 'backsUp', 'turnsLeft', 'turnsRight', 'scans']);

// What a record tells a player, or '' for the records the log leaves out.
function describe(s, i, wasCloaked, wasDamage, wasKnown) {
  const k = kinds[records.kind[i]], id = records.unit[i], c = records.px[i], r = records.py[i];
  if (id < 0 || id >= UNITS || !s.units[id].inBattle) return '';
  const u = s.units[id];
  if (k.type === UNIT_TYPE) {
    if (ROUTINE.has(k.name)) return '';
    const words = UNIT_WORDS[k.name];
    return words ? words(u, c, r, wasCloaked) : 'does something unknown (' + k.action + ')';
  }
  if (k.type === STATUS_TYPE) {
    if (k.name === 'score' && u.finalScore) return 'ends the battle with a score of ' + r;
    if (k.name !== 'damage' || !wasKnown || wasDamage === u.damage) return '';
    return (u.damage > wasDamage ? 'takes damage: now ' : 'is repaired: damage now ') + u.damage;
  }
  const onIt = u.column === c && u.row === r;
  const victim = inside(c, r) ? unitAt(s, c, r) : -1;
  switch (k.name) {
    case 'flagGone': return (onIt ? 'takes the flag at ' : 'burns away the flag at ') + cellText(c, r);
    case 'mineGoesOff': return (onIt ? 'runs onto a mine at ' : 'sets off the mine at ') + cellText(c, r);
    case 'treeDestroyed': return 'destroys a tree at ' + cellText(c, r);
    case 'smallBlast':
      if (victim === id) return 'is shaken by a blast';
      return (victim >= 0 ? 'hits ' + names[victim] + ' at ' : 'causes a blast at ') + cellText(c, r);
    case 'blast': return onIt ? 'launches with its shield up and is hurt by the blast' : '';
    case 'missileDetonates':
    case 'grenadeDetonates': {
      const what = k.name === 'missileDetonates' ? 'missile' : 'grenade';
      if (victim >= 0 && victim !== id) return "'s " + what + ' strikes ' + names[victim];
      return "'s " + what + ' goes off at ' + cellText(c, r);
    }
    default: return '';
  }
}

const snapshots = [];
const deaths = [];
const log = { step: [], unit: [], text: [] };
const finalState = (function foldWholeBattle() {
  const s = startState();
  snapshots.push(copyState(s));
  for (let step = 1; step <= lastStep; step++) {
    if (step > clicks && ending) s.ended = true;
    for (let i = stepEnds[step - 1]; i < stepEnds[step]; i++) {
      const id = records.unit[i];
      if (id < 0 || id >= UNITS) {
        apply(s, i);
        continue;
      }
      const u = s.units[id];
      const wasAlive = u.alive, wasCloaked = u.cloaked, wasDamage = u.damage, wasKnown = u.figuresKnown;
      apply(s, i);
      if (wasAlive && !u.alive) deaths.push({ step, unit: id });
      const text = describe(s, i, wasCloaked, wasDamage, wasKnown);
      if (text) { log.step.push(step); log.unit.push(id); log.text.push(text); }
    }
    if (step % SNAPSHOT_EVERY === 0) snapshots.push(copyState(s));
  }
  return s;
})();

function stateAt(step) {
  step = Math.max(0, Math.min(lastStep, step));
  const base = Math.floor(step / SNAPSHOT_EVERY);
  const s = copyState(snapshots[base]);
  for (let t = base * SNAPSHOT_EVERY + 1; t <= step; t++) replayStep(s, t);
  return s;
}

