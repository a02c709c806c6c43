// The VS Code extension's grammar is the one the server writes from the
// game's colouring rules, so it cannot fall behind them.

#include "textmate_grammar.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zentrik::test {
namespace {

TEST(LspTextMateGrammar, TheExtensionCarriesTheGameRules) {
    std::ifstream file(std::string(ZENTRIK_SOURCE_DIR) + "/editors/vscode/syntaxes/quellish.tmLanguage.json");
    ASSERT_TRUE(file) << "no grammar in editors/vscode";
    EXPECT_EQ(nlohmann::json::parse(file), lsp::textMateGrammar())
        << "write it anew: zentrik-lsp --textmate-grammar > editors/vscode/syntaxes/quellish.tmLanguage.json";
}

}  // namespace
}  // namespace zentrik::test
