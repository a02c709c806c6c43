// The player's programs, kept in the browser's local storage and nowhere
// else: a program as text, or a program file guarded by a password, which can
// fight but is never shown.
import { samples } from 'zentrik-samples';

const KEY = 'zentrik.programs';

const toBase64 = (bytes) => btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(''));
const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

function load() {
  try {
    const stored = JSON.parse(localStorage.getItem(KEY) || '{}');
    const programs = new Map();
    for (const [name, p] of Object.entries(stored))
      programs.set(name, p.guarded ? { guarded: true, bytes: fromBase64(p.guarded) } : { text: String(p.text) });
    return programs;
  } catch (e) {
    return new Map();
  }
}

const mine = load();

function store() {
  const out = {};
  for (const [name, p] of mine) out[name] = p.guarded ? { guarded: toBase64(p.bytes) } : { text: p.text };
  try {
    localStorage.setItem(KEY, JSON.stringify(out));
    return true;
  } catch (e) {
    return false; // storage full or refused: the program stays for this visit
  }
}

// A program's name is its file's name without ".ai": letters, digits, "_" and "-".
export const programName = (text) => String(text).replace(/\.(ai|txt)$/i, '').replace(/[^A-Za-z0-9_-]+/g, '_').slice(0, 40) || 'program';

export const samplePrograms = () => Object.keys(samples).sort();
export const myPrograms = () => [...mine.keys()].sort();
export const sampleText = (name) => samples[name];
export const myProgram = (name) => mine.get(name);
export function keepProgram(name, program) {
  mine.set(name, program);
  return store();
}
export function forgetProgram(name) {
  mine.delete(name);
  store();
}
