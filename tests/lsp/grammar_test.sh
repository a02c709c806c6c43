#!/usr/bin/env bash
# The TextMate grammar of editors/vscode: the game's colouring cases
# (tests/lsp/grammar/*.txt, with assertions) and every sample program of bots/
# against its snapshot in tests/lsp/grammar/bots. UPDATE=1 writes the
# snapshots anew (look at them before committing).
# Usage: grammar_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$2
extension=$source_dir/editors/vscode
snapshots=$source_dir/tests/lsp/grammar/bots
[ -x "$extension/node_modules/.bin/vscode-tmgrammar-test" ] ||
  { echo "grammar_test: run tools/setup first (npm ci in editors/vscode)" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/bots"
cp "$source_dir"/bots/*.txt "$work/bots/"
cd "$extension"
node_modules/.bin/vscode-tmgrammar-test -g syntaxes/quellish.tmLanguage.json "$source_dir/tests/lsp/grammar/*.txt"
if [ "${UPDATE:-0}" = 1 ]; then
  node_modules/.bin/vscode-tmgrammar-snap -u -s source.quellish -g syntaxes/quellish.tmLanguage.json "$work/bots/*.txt"
  mkdir -p "$snapshots"
  cp "$work"/bots/*.snap "$snapshots/"
  exit 0
fi
for program in "$work"/bots/*.txt; do
  snapshot="$snapshots/$(basename "$program").snap"
  [ -f "$snapshot" ] || { echo "grammar_test: no snapshot for $(basename "$program")" >&2; exit 1; }
  cp "$snapshot" "$work/bots/"
done
node_modules/.bin/vscode-tmgrammar-snap -s source.quellish -g syntaxes/quellish.tmLanguage.json "$work/bots/*.txt"
