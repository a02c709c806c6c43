// zentrik-lsp: the Quellish language server. An editor starts it and talks to
// it over standard input and output; it knows the program directory (for
// `syntax.dat` and the language reference) by --home, or finds it beside
// itself or where the package installs the game's files.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "data/syntax_templates.h"
#include "session.h"
#include "textmate_grammar.h"

namespace {

constexpr const char* kUsage =
    "usage: zentrik-lsp [--home DIR] [--stdio]\n"
    "       zentrik-lsp --textmate-grammar\n"
    "The Quellish language server: talks the Language Server Protocol on standard input and output.\n"
    "--textmate-grammar prints the TextMate grammar of the game's colouring.\n";

std::filesystem::path programDirectory(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path beside = error ? std::filesystem::path(argv0).parent_path() : self.parent_path();
    // The build puts the game's files beside the programs; the package puts
    // the programs in games/ or bin/ and the files in share/zentrik.
    for (const std::filesystem::path& home : {beside, beside.parent_path() / "share" / "zentrik"})
        if (std::filesystem::exists(home / zentrik::kSyntaxFile, error)) return home;
    return beside;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path home;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--home" && i + 1 < argc) {
            home = argv[++i];
        } else if (arg == "--stdio") {
            // what most editors pass: standard input and output is the only way the server talks
        } else if (arg == "--textmate-grammar") {
            std::cout << zentrik::lsp::textMateGrammar().dump(2) << "\n";
            return 0;
        } else if (arg == "--version") {
            std::cout << "zentrik-lsp " << ZENTRIK_VERSION << "\n";
            return 0;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (home.empty()) home = programDirectory(argv[0]);
    return zentrik::lsp::runSession(STDIN_FILENO, STDOUT_FILENO, zentrik::lsp::loadGameKnowledge(home));
}
