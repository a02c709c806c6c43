// The battle in a browser, second part: the arena seen from above, its
// ground, the units, their missiles and grenades, and the shots and blasts of
// the click shown.
// ---- Drawing the arena.
const arena = byId('arena');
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

