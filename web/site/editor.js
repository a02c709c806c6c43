// The program editor: CodeMirror coloured by the game's own Verify colouring
// (the engine's walk, run in the worker as the text changes), and Verify's
// findings marked on their lines.
import { EditorView, basicSetup } from 'codemirror';
import { Decoration } from '@codemirror/view';
import { StateEffect, StateField } from '@codemirror/state';
import { setDiagnostics } from '@codemirror/lint';

const COLOUR_MARKS = [null, Decoration.mark({ class: 'zk-keyword' }), Decoration.mark({ class: 'zk-variable' }),
  Decoration.mark({ class: 'zk-comment' })];

const setColours = StateEffect.define();
const colours = StateField.define({
  create: () => Decoration.none,
  update(marks, tr) {
    for (const e of tr.effects) if (e.is(setColours)) return e.value;
    return marks.map(tr.changes);
  },
  provide: (field) => EditorView.decorations.from(field),
});

// The engine's ranges, painted in order on one colour a character, as marks of runs.
function marksOf(ranges, length) {
  const colour = new Uint8Array(length);
  for (let i = 0; i + 2 < ranges.length; i += 3) colour.fill(ranges[i + 2], Math.max(0, ranges[i]), Math.min(length, ranges[i + 1] + 1));
  const marks = [];
  for (let at = 0; at < length;) {
    let end = at + 1;
    while (end < length && colour[end] === colour[at]) end++;
    if (COLOUR_MARKS[colour[at]]) marks.push(COLOUR_MARKS[colour[at]].range(at, end));
    at = end;
  }
  return Decoration.set(marks);
}

const darkEditor = EditorView.theme({
  '&': { backgroundColor: '#0f1216', color: '#e6e9ee', height: '100%' },
  '.cm-content': { caretColor: '#f2b632', fontFamily: '"DejaVu Sans Mono", monospace' },
  '.cm-gutters': { backgroundColor: '#181c22', color: '#7a818c', border: 'none' },
  '.cm-activeLine, .cm-activeLineGutter': { backgroundColor: '#1c222a' },
  '&.cm-focused .cm-selectionBackground, .cm-selectionBackground': { backgroundColor: '#2d3b50' },
  '.zk-keyword': { color: '#7fb4ff', fontWeight: 'bold' },
  '.zk-variable': { color: '#ff8a7a' },
  '.zk-comment': { color: '#74c477', fontStyle: 'italic' },
}, { dark: true });

// `colour(text)` answers the engine's ranges for a text; the colours follow the text a moment after it changes.
export function makeEditor(parent, colour) {
  let timer = 0;
  const view = new EditorView({
    parent,
    extensions: [basicSetup, colours, darkEditor, EditorView.updateListener.of((update) => {
      if (!update.docChanged) return;
      clearTimeout(timer);
      timer = setTimeout(recolour, 120);
    })],
  });
  async function recolour() {
    const text = view.state.doc.toString();
    const ranges = await colour(text);
    if (view.state.doc.toString() === text) view.dispatch({ effects: setColours.of(marksOf(ranges, text.length)) });
  }
  recolour();
  return view;
}

export const editorText = (view) => view.state.doc.toString();

export function setEditorText(view, text) {
  view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text } });
  view.dispatch(setDiagnostics(view.state, []));
}

// Verify's findings as marks on their lines; a finding past the text's end marks its last line.
export function markFindings(view, findings) {
  const doc = view.state.doc;
  const diagnostics = findings.map((f) => {
    const line = doc.line(Math.min(Math.max(1, f.line), doc.lines));
    return { from: line.from, to: line.to, severity: 'error', message: f.message + ': ' + f.statement };
  });
  view.dispatch(setDiagnostics(view.state, diagnostics));
}
