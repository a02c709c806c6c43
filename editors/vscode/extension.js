// Starts zentrik-lsp for Quellish programs and connects VS Code to it. The
// server is found on the PATH (the game's package installs it in /usr/games)
// or where the setting "quellish.server.path" says.

const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const settings = vscode.workspace.getConfiguration('quellish.server');
  const server = {
    command: settings.get('path', 'zentrik-lsp'),
    args: settings.get('arguments', []),
    options: { env: { ...process.env, PATH: `${process.env.PATH || ''}:/usr/games` } },
  };
  client = new LanguageClient('quellish', 'Quellish (zentrik-lsp)', server, {
    documentSelector: [{ language: 'quellish' }],
  });
  context.subscriptions.push(
    vscode.workspace.onDidChangeConfiguration((event) => {
      if (event.affectsConfiguration('quellish.server')) vscode.commands.executeCommand('workbench.action.reloadWindow');
    })
  );
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
