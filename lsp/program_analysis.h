#pragma once
// What the game makes of a program's text, worked out once per version of a
// document: Verify's findings and the jumps of the statements it reached,
// and the label lines a jump can reach. Everything comes from the engine's
// own verifier and label search.

#include <cstddef>
#include <string>
#include <vector>

#include "language/verify.h"
#include "text_document.h"

namespace zentrik::lsp {

struct LabelLine {
    std::size_t line;  // 0-based document line
    std::string name;  // as written, UTF-8
};

struct ProgramAnalysis {
    ProgramCheck check;                 // lines 1-based, statements in the code page
    std::vector<LabelLine> labels;      // in line order
    std::size_t firstLineNeverRun = 0;  // 0-based; 0 when every written line can run
};

// The program's lines as the editor hands them to the verifier: the code
// page's bytes, at most as many lines as a program holds.
std::vector<std::string> programLines(const TextDocument& document);

ProgramAnalysis analyseProgram(const TextDocument& document);

}  // namespace zentrik::lsp
