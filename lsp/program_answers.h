#pragma once
// The answers of the language server, each from the game's own rules: Verify's
// findings as diagnostics, completion from the command table, the system
// variables, the variable list, `syntax.dat` and the program's labels, hover
// from the language reference, labels for go to definition, references and
// the outline, and the editor's colouring as semantic tokens.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "help_index.h"
#include "program_analysis.h"
#include "text_document.h"

namespace zentrik::lsp {

// What the server reads from the program directory once, at its start.
struct GameKnowledge {
    std::vector<std::string> syntaxTemplates;  // UTF-8
    HelpIndex help;
    nlohmann::json vocabulary;  // the completion items every program is offered
};

// `syntax.dat` and "help.rtf" of the program directory `home`; what is
// missing there is left out.
GameKnowledge loadGameKnowledge(const std::filesystem::path& home);

nlohmann::json diagnostics(const TextDocument& document, const ProgramAnalysis& analysis);
nlohmann::json completion(const TextDocument& document, const ProgramAnalysis& analysis, const GameKnowledge& game);
nlohmann::json hover(const TextDocument& document, Position at, const GameKnowledge& game);
nlohmann::json definition(const std::string& uri, const TextDocument& document, const ProgramAnalysis& analysis,
                          Position at);
nlohmann::json references(const std::string& uri, const TextDocument& document, const ProgramAnalysis& analysis,
                          Position at, bool includeDeclaration);
nlohmann::json documentSymbols(const TextDocument& document, const ProgramAnalysis& analysis);

// The colouring categories, in the order of the legend.
nlohmann::json semanticTokenLegend();
// The tokens of the lines from `firstLine` to `lastLine` (both included).
nlohmann::json semanticTokens(const TextDocument& document, std::size_t firstLine, std::size_t lastLine);

nlohmann::json toJson(Position p);
Position positionFrom(const nlohmann::json& position);

}  // namespace zentrik::lsp
