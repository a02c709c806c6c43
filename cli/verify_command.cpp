// zentrik-cli verify FILE: lists every line of a program that a battle would
// report, one "LINE: message: statement" per finding. FILE is a program file,
// or the plain text of one (a file without a program file's marker line).

#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "plain_text.h"
#include "util/text_file.h"
#include "language/ai_file.h"
#include "language/program_loader.h"
#include "language/verify.h"

namespace zentrik::cli {

int runVerify(const Args& args) {
    const std::optional<CommandLine> line = splitCommandLine(args, {});
    if (!line || !operandCount(*line, {1, 1, "verify needs a program file", "verify checks one program file"}))
        return usage();
    const std::string& name = line->operands[0];
    AiProgram program;
    std::optional<AiFileError> error = loadProgramFile(name, program);
    if (error && error->what == kNoMarkerError) {
        // No marker line: the plain text of a program, as the editor's Save would store it.
        const std::optional<std::string> bytes = readTextFile(name);
        if (!bytes) {
            std::cerr << "cannot read " << name << '\n';
            return 1;
        }
        error.reset();
        storeProgramLines({AiLayout::Current, withCrLf(*bytes) + "\r\n"}, program);
    }
    if (error) {
        if (error->what == "no such file") std::cerr << "cannot read " << name << '\n';
        else std::cerr << name << ": " << error->what << '\n';
        return 1;
    }
    const std::vector<std::string> lines(program.lines.begin() + 1, program.lines.end());
    const std::vector<Finding> findings = verifyProgram(lines);
    for (const Finding& f : findings) std::cout << formatFinding(f) << "\n";
    return findings.empty() ? 0 : 1;
}

}  // namespace zentrik::cli
