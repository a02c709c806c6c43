#pragma once
// The TextMate grammar an editor colours a program with before the language
// server has started: the game's colouring rules (language/colouring.h) as
// regular expressions. A word of either list is coloured when it starts the
// line or follows a blank or tab and a blank or the line end follows it;
// variables before keywords; a comment from ";" to the line end. The copy in
// editors/vscode is this, written out by `zentrik-lsp --textmate-grammar`.

#include <nlohmann/json.hpp>

namespace zentrik::lsp {

nlohmann::json textMateGrammar();

}  // namespace zentrik::lsp
