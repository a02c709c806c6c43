// The program editor: CodeMirror with the language's colouring, taken from
// the battle's own command table and system variables, and Verify's findings
// marked on their lines.
import { EditorView, basicSetup } from 'codemirror';
import { StreamLanguage, HighlightStyle, syntaxHighlighting } from '@codemirror/language';
import { setDiagnostics } from '@codemirror/lint';
import { tags } from '@lezer/highlight';

// A word of a command is coloured as a keyword, a system variable ("#cur_fuel")
// and a program's variables ("~v3", "v3") as variables, a ";" line as a comment.
function quellish(vocabulary) {
  const words = new Set();
  for (const text of vocabulary.commands) for (const w of text.toLowerCase().split(/\s+/)) if (/^[a-z]/.test(w)) words.add(w);
  const systemVariables = new Set(vocabulary.variables.map((v) => v.toLowerCase()));
  return StreamLanguage.define({
    name: 'quellish',
    token(stream) {
      if (stream.sol() && stream.match(/^\s*;.*/)) return 'comment';
      if (stream.eatSpace()) return null;
      if (stream.match(/^#[a-z_0-9]+/i)) return systemVariables.has(stream.current().toLowerCase()) ? 'variableName.special' : 'variableName';
      if (stream.match(/^~?v\d+\b/i)) return 'variableName';
      if (stream.match(/^-?\d+(\.\d+)?/)) return 'number';
      if (stream.match(/^[a-z_][a-z_0-9]*:\s*$/i)) return 'labelName';
      if (stream.match(/^[a-z_][a-z_0-9]*/i)) return words.has(stream.current().toLowerCase()) ? 'keyword' : null;
      stream.next();
      return null;
    },
  });
}

const colours = HighlightStyle.define([
  { tag: tags.keyword, color: '#7fb4ff', fontWeight: 'bold' },
  { tag: [tags.variableName, tags.special(tags.variableName)], color: '#ff8a7a' },
  { tag: tags.comment, color: '#74c477', fontStyle: 'italic' },
  { tag: tags.number, color: '#f2d27a' },
  { tag: tags.labelName, color: '#f2b632' },
]);

const darkEditor = EditorView.theme({
  '&': { backgroundColor: '#0f1216', color: '#e6e9ee', height: '100%' },
  '.cm-content': { caretColor: '#f2b632', fontFamily: '"DejaVu Sans Mono", monospace' },
  '.cm-gutters': { backgroundColor: '#181c22', color: '#7a818c', border: 'none' },
  '.cm-activeLine, .cm-activeLineGutter': { backgroundColor: '#1c222a' },
  '&.cm-focused .cm-selectionBackground, .cm-selectionBackground': { backgroundColor: '#2d3b50' },
}, { dark: true });

export function makeEditor(parent, vocabulary, onChange) {
  return new EditorView({
    parent,
    extensions: [basicSetup, quellish(vocabulary), syntaxHighlighting(colours), darkEditor,
      EditorView.updateListener.of((update) => { if (update.docChanged) onChange(); })],
  });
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
