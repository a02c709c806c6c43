// zentrik-cli verify FILE: lists every line of a program that a battle would
// report, one "LINE: message: statement" per finding. FILE is a program file,
// or the plain text of one (a file without a program file's marker line).

#include <iostream>
#include <variant>

#include "commands.h"
#include "plain_text.h"
#include "data/text_file.h"
#include "language/ai_file.h"
#include "language/program_loader.h"
#include "language/verify.h"

namespace zentrik::cli {

namespace {

bool hasMarker(const std::string& text) {
    return text.find("<v4ai>") != std::string::npos || text.find("<start>") != std::string::npos ||
           text.find("<V4AI>") != std::string::npos || text.find("<START>") != std::string::npos;
}

}  // namespace

int runVerify(const Args& args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return usage();
    std::optional<std::string> bytes = readTextFile(args[0]);
    if (!bytes) {
        std::cerr << "cannot read " << args[0] << '\n';
        return 1;
    }
    AiFileText file{AiLayout::Current, withCrLf(*bytes) + "\r\n"};  // plain text, as the editor's Save would store it
    if (hasMarker(*bytes)) {
        AiFileResult parsed = parseAiFile(*bytes);
        if (const auto* error = std::get_if<AiFileError>(&parsed)) {
            std::cerr << args[0] << ": " << error->what << '\n';
            return 1;
        }
        file = std::get<AiFileText>(parsed);
    }
    AiProgram program;
    if (!storeProgramLines(file, program)) {
        std::cerr << args[0] << ": more lines than a program holds\n";
        return 1;
    }
    const std::vector<std::string> lines(program.lines.begin() + 1, program.lines.end());
    const std::vector<Finding> findings = verifyProgram(lines);
    for (const Finding& f : findings) std::cout << formatFinding(f) << "\n";
    return findings.empty() ? 0 : 1;
}

}  // namespace zentrik::cli
