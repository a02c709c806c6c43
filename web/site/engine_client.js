// The page's side of the engine's worker: every call is a promise of its answer.
const worker = new Worker('worker.js');
const waiting = new Map();
let nextId = 1;

worker.onmessage = (event) => {
  const { id, result, error } = event.data;
  const call = waiting.get(id);
  waiting.delete(id);
  if (error !== undefined) call.reject(new Error(error));
  else call.resolve(result);
};

function ask(call, ...args) {
  return new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject });
    worker.postMessage({ id, call, args });
  });
}

// Programs are 8-bit text, as the game keeps them: one byte a character.
export const toBytes = (text) => Uint8Array.from(text, (c) => (c.charCodeAt(0) < 256 ? c.charCodeAt(0) : 63));
export const fromBytes = (bytes) => {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  return text;
};

export const engine = {
  describe: () => ask('describe'),
  colour: (text) => ask('colour', toBytes(text)),
  verify: (text) => ask('verify', toBytes(text)),
  encode: (text) => ask('encode', toBytes(text)),
  decode: (bytes, password) => ask('decode', bytes, password === undefined ? null : password),
  battle: (request) => ask('battle', request),
  replay: (scriptBytes) => ask('replay', scriptBytes),
  page: (scriptBytes, title) => ask('page', scriptBytes, title || ''),
};
