// The engine's own thread: the WebAssembly engine answers the page's calls
// here, so that a long battle never holds the page still. Each message is
// {id, call, args}; each answer {id, result} or {id, error}.
'use strict';
importScripts('zentrik.js');

const engine = createZentrik().then((module) => new module.WebGame());

onmessage = async (event) => {
  const { id, call, args } = event.data;
  try {
    const game = await engine;
    postMessage({ id, result: game[call](...args) });
  } catch (e) {
    postMessage({ id, error: String(e && e.message ? e.message : e) });
  }
};
