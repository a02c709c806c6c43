// encode and decode: program files to and from plain text, exactly as the
// editor's Save writes them and as the editor shows them.

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <utility>

#include "command_line.h"
#include "commands.h"
#include "plain_text.h"
#include "core/host.h"
#include "core/password_host.h"
#include "core/random.h"
#include "language/ai_file.h"
#include "language/program_loader.h"

namespace zentrik::cli {

namespace {

std::optional<std::string> readPlainFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

int runEncode(const Args& args) {
    const std::optional<CommandLine> line = splitCommandLine(args, {}, {"--legacy"});
    if (!line || !operandCount(*line, {2, 2, "encode needs a plain text file and the program file to write",
                                       "encode takes a plain text file and the program file to write"}))
        return usage();
    const bool legacy = line->has("--legacy");
    const Args& files = line->operands;
    const std::optional<std::string> plain = readPlainFile(files[0]);
    if (!plain) {
        std::cerr << "zentrik-cli: cannot read " << files[0] << "\n";
        return 1;
    }
    Random random;  // the legacy offset is drawn from the clock, as a save does
    const std::string text = withCrLf(*plain) + "\r\n";  // Save ends the text with a line end
    if (const auto error = writeAiFile(files[1], text, legacy ? AiLayout::Legacy : AiLayout::Current, random)) {
        std::cerr << "zentrik-cli: " << *error << "\n";
        return 1;
    }
    return 0;
}

int runDecode(const Args& args) {
    const std::optional<CommandLine> line = splitCommandLine(args, {"--password"});
    if (!line || !operandCount(*line, {1, 1, "decode needs a program file", "decode shows one program file"}))
        return usage();
    const Args& files = line->operands;
    PasswordHost host(line->last("--password"));
    const std::string text = readProgramForEditor(files[0], host);
    if (text == kAccessDenied || text == kErrorLoadingFile) {
        std::cerr << text << "\n";
        return 1;
    }
    std::cout << text;
    return 0;
}

}  // namespace zentrik::cli
