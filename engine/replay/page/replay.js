// The replay of one battle in a browser. The battle's records come packed in
// the page; they are read by the same rules as the viewer reads a battle
// script: the battle at any click is the start state with every record up
// to that click applied in order. Snapshots every few clicks make any click,
// backwards or forwards, a snapshot copy and a short replay away.
'use strict';
(function () {
  const data = JSON.parse(document.getElementById('battle-data').textContent);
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

  // ---- Drawing the arena.
  const arena = document.getElementById('arena');
  const ctx = arena.getContext('2d');
  const soil = SOILS[(parseInt((data.backdrop.match(/\d+/g) || ['0']).join(''), 10) || 0) % 5];
  const armyColour = (k) => ARMY_COLOURS[(data.units[k].army - 1 + 5) % 5] || '#c8c8c8';
  let cw = 17, ch = 15, showNames = true;

  function fitArena() {
    const box = arena.parentElement.clientWidth - 8;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(320, box);
    arena.style.height = Math.round(width * (ROWS * 15) / (COLUMNS * 17)) + 'px';
    arena.width = Math.round(width * ratio);
    arena.height = Math.round(width * ratio * (ROWS * 15) / (COLUMNS * 17));
    cw = arena.width / COLUMNS;
    ch = arena.height / ROWS;
  }

  // The ground is drawn once into a picture of its own; a click redraws only the cells it changed.
  const terrain = document.createElement('canvas');
  let terrainGround = null, terrainOwner = null;

  function drawGround(s) {
    if (terrain.width !== arena.width || terrain.height !== arena.height) {
      terrain.width = arena.width;
      terrain.height = arena.height;
      terrainGround = null;
    }
    const g = terrain.getContext('2d');
    for (let r = 0; r < ROWS; r++) {
      for (let c = 0; c < COLUMNS; c++) {
        const at = c + COLUMNS * r;
        if (terrainGround && terrainGround[at] === s.ground[at] && terrainOwner[at] === s.owner[at]) continue;
        drawCell(g, c, r, s.ground[at], s.owner[at]);
      }
    }
    terrainGround = s.ground.slice();
    terrainOwner = s.owner.slice();
    ctx.drawImage(terrain, 0, 0);
    if (nodeEnabled) {
      const x = (data.node[0] - 1) * cw, y = (data.node[1] - 1) * ch;
      ctx.strokeStyle = 'rgba(80, 230, 255, 0.9)'; ctx.lineWidth = Math.max(1.5, cw * 0.12);
      ctx.strokeRect(x + 2, y + 2, 3 * cw - 4, 3 * ch - 4);
      ctx.fillStyle = 'rgba(80, 230, 255, 0.25)'; ctx.fillRect(x + 2, y + 2, 3 * cw - 4, 3 * ch - 4);
      ctx.fillStyle = 'rgba(80, 230, 255, 0.8)'; disc(ctx, x + 1.5 * cw, y + 1.5 * ch, Math.min(cw, ch) * 0.3);
    }
  }

  function drawCell(g, c, r, ground, owner) {
    const x = c * cw, y = r * ch, size = Math.min(cw, ch);
    g.fillStyle = soil[(c + r) % 2];
    g.fillRect(x, y, cw + 0.5, ch + 0.5);
    if (ground === GROUND.wall) {
      g.fillStyle = '#3b3f46'; g.fillRect(x, y, cw + 0.5, ch + 0.5);
      g.fillStyle = '#4d525b'; g.fillRect(x + 1, y + 1, cw - 2, ch * 0.3);
    } else if (ground === GROUND.barrier) {
      g.fillStyle = '#8d8a83'; g.fillRect(x + 1, y + 1, cw - 2, ch - 2);
      g.fillStyle = '#a9a69e'; g.fillRect(x + 1, y + 1, cw - 2, ch * 0.25);
      g.fillStyle = '#67645e'; g.fillRect(x + 1, y + ch * 0.75, cw - 2, ch * 0.25 - 1);
    } else if (ground === GROUND.tree) {
      g.fillStyle = '#5b3d22'; g.fillRect(x + cw * 0.45, y + ch * 0.55, cw * 0.1, ch * 0.4);
      g.fillStyle = '#2f6b2a'; disc(g, x + cw / 2, y + ch * 0.45, size * 0.45);
      g.fillStyle = '#3f8a37'; disc(g, x + cw * 0.42, y + ch * 0.38, size * 0.22);
    } else if (ground === GROUND.flag) {
      drawFlag(g, x, y, owner);
    } else if (ground === GROUND.mine) {
      g.fillStyle = '#222'; disc(g, x + cw / 2, y + ch / 2, size * 0.28);
      g.fillStyle = owner >= 0 ? armyColour(owner) : '#e23b2b'; disc(g, x + cw / 2, y + ch / 2, size * 0.11);
    }
  }

  function disc(g, x, y, radius) { g.beginPath(); g.arc(x, y, radius, 0, Math.PI * 2); g.fill(); }

  // A flag to take, or the memorial flag a destroyed unit left, in its army's colour.
  function drawFlag(g, x, y, owner) {
    g.fillStyle = '#ddd'; g.fillRect(x + cw * 0.3, y + ch * 0.15, Math.max(1, cw * 0.08), ch * 0.75);
    g.fillStyle = owner >= 0 ? '#111' : '#f4d03f';
    g.beginPath(); g.moveTo(x + cw * 0.36, y + ch * 0.15); g.lineTo(x + cw * 0.85, y + ch * 0.32);
    g.lineTo(x + cw * 0.36, y + ch * 0.5); g.fill();
    if (owner >= 0) { g.fillStyle = armyColour(owner); g.fillRect(x + cw * 0.36, y + ch * 0.28, cw * 0.3, ch * 0.08); }
  }

  function drawUnit(s, k, step) {
    const u = s.units[k];
    const x = (u.column + 0.5) * cw, y = (u.row + 0.5) * ch, size = Math.min(cw, ch);
    const angle = [0, -Math.PI / 2, 0, Math.PI / 2, Math.PI][u.heading] || 0;
    ctx.save();
    ctx.translate(x, y);
    if (u.cloaked) ctx.globalAlpha = 0.35;
    if (u.shield) {
      ctx.strokeStyle = 'rgba(120, 220, 255, 0.95)'; ctx.lineWidth = Math.max(1.5, size * 0.1);
      ctx.beginPath(); ctx.arc(0, 0, size * 0.78, 0, Math.PI * 2); ctx.stroke();
    }
    ctx.rotate(angle);
    ctx.fillStyle = '#1c1c1c';
    ctx.fillRect(-size * 0.5, -size * 0.5, size, size * 0.22);
    ctx.fillRect(-size * 0.5, size * 0.28, size, size * 0.22);
    const shutDown = u.overheatedAt >= 0 && step - u.overheatedAt < SHUTDOWN_CLICKS && step >= u.overheatedAt;
    ctx.fillStyle = shutDown ? '#8a8a8a' : armyColour(k);
    ctx.fillRect(-size * 0.42, -size * 0.3, size * 0.84, size * 0.6);
    ctx.fillStyle = 'rgba(0, 0, 0, 0.35)'; disc(ctx, 0, 0, size * 0.22);
    ctx.fillStyle = '#f2f2f2'; ctx.fillRect(0, -size * 0.06, size * 0.62, size * 0.12);
    ctx.restore();
    if (u.queen) { ctx.fillStyle = '#ffd700'; disc(ctx, x + size * 0.42, y - size * 0.42, size * 0.16); }
  }

  function drawProjectiles(s) {
    for (let k = 0; k < UNITS; k++) {
      const u = s.units[k];
      if (u.missile.flying) {
        const x = (u.missile.column + 0.5) * cw, y = (u.missile.row + 0.5) * ch;
        const [dc, dr] = headingStep(u.missile.heading);
        ctx.strokeStyle = 'rgba(255, 240, 200, 0.6)'; ctx.lineWidth = Math.max(1, ch * 0.12);
        ctx.beginPath(); ctx.moveTo(x - dc * cw * 1.4, y - dr * ch * 1.4); ctx.lineTo(x, y); ctx.stroke();
        ctx.fillStyle = '#fff3c4'; disc(ctx, x, y, Math.min(cw, ch) * 0.2);
      }
      if (u.grenade.flying) {
        const x = (u.grenade.column + 0.5) * cw, y = (u.grenade.row + 0.5) * ch;
        ctx.fillStyle = '#2d3a1f'; disc(ctx, x, y, Math.min(cw, ch) * 0.24);
        ctx.fillStyle = '#ff9d2e'; disc(ctx, x + cw * 0.12, y - ch * 0.12, Math.min(cw, ch) * 0.08);
      }
    }
  }

  function burst(c, r, cells, colour) {
    const x = (c + 0.5) * cw, y = (r + 0.5) * ch, radius = Math.min(cw, ch) * 0.5 * cells;
    const g = ctx.createRadialGradient(x, y, 0, x, y, radius);
    g.addColorStop(0, 'rgba(255, 255, 220, 0.95)'); g.addColorStop(0.4, colour); g.addColorStop(1, 'rgba(255, 80, 0, 0)');
    ctx.fillStyle = g; disc(ctx, x, y, radius);
  }

  // The shots and blasts of the click shown: they last one click.
  function drawFlashes(s, step) {
    if (step <= 0) return;
    for (let i = stepEnds[step - 1]; i < stepEnds[step]; i++) {
      const k = kinds[records.kind[i]], c = records.px[i], r = records.py[i], id = records.unit[i];
      switch (k.name) {
        case 'fires': {
          const u = s.units[id];
          if (!u) break;
          const [dc, dr] = headingStep(u.heading);
          const x = (c + 0.5) * cw, y = (r + 0.5) * ch;
          ctx.strokeStyle = 'rgba(255, 235, 90, 0.95)'; ctx.lineWidth = Math.max(1.5, ch * 0.14);
          ctx.beginPath(); ctx.moveTo(x + dc * cw * 0.5, y + dr * ch * 0.5); ctx.lineTo(x + dc * cw * 3, y + dr * ch * 3); ctx.stroke();
          break;
        }
        case 'smallBlast': burst(c, r, 1.4, 'rgba(255, 170, 40, 0.85)'); break;
        case 'blast': case 'missileDetonates': case 'grenadeDetonates': case 'mineGoesOff':
          burst(c, r, 2.2, 'rgba(255, 120, 20, 0.85)'); break;
        case 'discharges': burst(c, r, 3.4, 'rgba(90, 170, 255, 0.8)'); break;
        case 'selfDestructs': burst(c, r, 3.6, 'rgba(255, 90, 20, 0.9)'); break;
        default: break;
      }
    }
  }

  function drawNames(s) {
    if (!showNames) return;
    ctx.font = 'bold ' + Math.max(10, Math.round(ch * 0.72)) + 'px "DejaVu Sans", sans-serif';
    ctx.textBaseline = 'bottom';
    for (let k = 0; k < UNITS; k++) {
      const u = s.units[k];
      if (!u.alive) continue;
      const x = (u.column + 0.5) * cw, y = u.row * ch - 1;
      const w = ctx.measureText(names[k]).width;
      const left = Math.max(2, Math.min(arena.width - w - 2, x - w / 2));
      ctx.fillStyle = 'rgba(0, 0, 0, 0.55)'; ctx.fillRect(left - 3, y - ch * 0.8, w + 6, ch * 0.8);
      ctx.fillStyle = '#fff'; ctx.fillText(names[k], left, y);
    }
  }

  function draw() {
    drawGround(current);
    for (let k = 0; k < UNITS; k++) if (current.units[k].alive) drawUnit(current, k, step);
    drawProjectiles(current);
    drawFlashes(current, step);
    drawNames(current);
  }

  // ---- The panels: unit table, results, timeline and log.
  const tbody = document.querySelector('#units tbody');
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
    if (!u.alive) return (u.selfDestructed ? 'self destructed' : 'destroyed') + ' at click ' + u.diedAt;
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

  const resultsBox = document.getElementById('results');
  (function fillResults() {
    const list = resultsBox.querySelector('ol');
    const order = [];
    for (let k = 0; k < data.unitCount; k++) order.push(k);
    order.sort((a, b) => finalState.units[b].score - finalState.units[a].score || a - b);
    for (const k of order) {
      const u = finalState.units[k], li = document.createElement('li');
      li.innerHTML = '<span class="swatch"></span><span class="who"></span><span class="score"></span>';
      li.querySelector('.swatch').style.background = armyColour(k);
      li.querySelector('.who').textContent = names[k] + (u.alive ? '' : ' (destroyed at click ' + u.diedAt + ')');
      li.querySelector('.score').textContent = u.figuresKnown ? String(u.score) : '\u2013';
      list.appendChild(li);
    }
    if (!ending) resultsBox.querySelector('summary').textContent = 'Scores at the last click';
  })();

  const timeline = document.getElementById('timeline');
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
  timeline.addEventListener('pointerdown', (ev) => {
    timeline.setPointerCapture(ev.pointerId);
    seekFromTimeline(ev);
  });
  timeline.addEventListener('pointermove', (ev) => { if (ev.buttons & 1) seekFromTimeline(ev); });

  // The log shows only the rows in sight, so a long battle's thousands of entries cost nothing.
  const ROW_HEIGHT = 22;
  const logView = document.getElementById('log-view'), logSpacer = document.getElementById('log-spacer');
  const logRows = document.getElementById('log-rows'), logFilter = document.getElementById('log-filter');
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
      at.textContent = log.step[e] <= clicks ? String(log.step[e]) : 'end';
      const who = document.createElement('b');
      who.style.color = armyColour(log.unit[e]);
      who.textContent = names[log.unit[e]];
      const text = log.text[e];
      div.append(at, who, (text[0] === "'" ? '' : ' ') + text);
      div.title = stepLabel(log.step[e]) + ': ' + names[log.unit[e]] + (text[0] === "'" ? '' : ' ') + text;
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
  logView.addEventListener('scroll', renderLog);
  logRows.addEventListener('click', (ev) => {
    const entry = ev.target.closest('.entry');
    if (entry) seek(Number(entry.dataset.step), true);
  });
  logFilter.add(new Option('All units', '-1'));
  for (let k = 0; k < data.unitCount; k++) logFilter.add(new Option(names[k], String(k)));
  logFilter.addEventListener('change', () => pickUnit(Number(logFilter.value)));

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
  const playButton = document.getElementById('play'), where = document.getElementById('where');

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

  const speedBox = document.getElementById('speed');
  for (const v of [1, 2, 5, 10, 20, 50, 100, 500]) speedBox.add(new Option(v + ' clicks/s', String(v), v === 10, v === 10));
  speedBox.addEventListener('change', () => { speed = Number(speedBox.value); });
  document.getElementById('names').addEventListener('change', (ev) => { showNames = ev.target.checked; draw(); });
  playButton.addEventListener('click', () => setPlaying(!playing));
  // A button keeps no focus, or Space would press it as well as play or pause.
  for (const b of document.querySelectorAll('#controls button')) b.addEventListener('click', () => b.blur());
  document.getElementById('to-start').addEventListener('click', () => seek(0, true));
  document.getElementById('to-end').addEventListener('click', () => seek(lastStep, true));
  document.getElementById('step-back').addEventListener('click', () => { setPlaying(false); seek(step - 1, true); });
  document.getElementById('step-on').addEventListener('click', () => { setPlaying(false); seek(step + 1, true); });
  document.addEventListener('keydown', (ev) => {
    if (ev.target instanceof HTMLSelectElement || ev.target instanceof HTMLInputElement || ev.altKey || ev.ctrlKey || ev.metaKey) return;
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
  window.addEventListener('hashchange', () => { const t = readHash(); if (t !== null && t !== step) seek(t, false); });
  function measure() {
    fitArena();
    timelineWidth = timeline.clientWidth;
    timelineHeight = timeline.clientHeight;
  }
  window.addEventListener('resize', () => { measure(); show(); });
  window.addEventListener('load', () => { measure(); show(); });

  // ---- Opening: the summary line, a damaged script's warning, and the click the address asks for.
  const living = finalState.units.filter((u) => u.inBattle && u.alive).length;
  document.getElementById('summary').textContent = data.map + ' \u00b7 ' + data.unitCount + ' units \u00b7 ' + clicks +
    ' clicks \u00b7 ' + living + ' still standing at the end';
  if (data.problem) {
    const p = document.getElementById('problem');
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
  window.zentrikReplay = { seek: (t) => seek(t, true), step: () => step, lastStep, clicks,
    ground: () => Array.from(current.ground, (g) => ITEM_LETTERS[g] || ' ').join('') };
})();
