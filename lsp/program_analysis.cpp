/*
 * Builds the analysis of one document version from the engine's own code. The text is cut to a
 * program's maximum line count and turned into code-page bytes, the verifier checks those lines,
 * and the label search decides which "name:" lines are real labels. A scan past the last line a
 * battle runs then finds written lines the game never reaches.
 */
#include "program_analysis.h"

#include <algorithm>

#include "language/ai_program.h"
#include "language/control_statements.h"
#include "language/statement_text.h"
#include "util/cp1252.h"
#include "util/text_util.h"

namespace zentrik::lsp {

namespace {

// The last line a battle ever runs; the fetch starts over after it.
constexpr auto kLastRunLine = static_cast<std::size_t>(kMaxProgramLines - 1);

AiProgram programOf(const std::vector<std::string>& lines) {
    AiProgram program;
    for (std::size_t i = 0; i < lines.size(); ++i) program.setLine(static_cast<int>(i + 1), lines[i]);
    return program;
}

// Lines written as "name:" that the game's label search finds as that label
// (the first of two alike wins, so the second is none).
std::vector<LabelLine> labelLines(const TextDocument& document, const std::vector<std::string>& lines) {
    const AiProgram program = programOf(lines);
    std::vector<LabelLine> labels;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string written = trimBlanks(lines[i]);
        if (written.empty() || written.back() != ':') continue;
        const std::string name = written.substr(0, written.size() - 1);
        // A line is kept only when the engine's search for its name lands on this very line, so of
        // two "loop:" lines only the first is listed. The search uses the code-page line; the name
        // shown is cut from the UTF-8 line.
        if (findLabelLine(program, name) != static_cast<int>(i + 1)) continue;
        const std::string shown = trimBlanks(document.line(i));
        labels.push_back({i, shown.substr(0, shown.size() - 1)});
    }
    return labels;
}

}  // namespace

std::vector<std::string> programLines(const TextDocument& document) {
    const std::size_t count = std::min(document.lineCount(), static_cast<std::size_t>(kMaxProgramLines));
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) lines.push_back(cp1252FromUtf8(document.line(i)));
    return lines;
}

ProgramAnalysis analyseProgram(const TextDocument& document) {
    ProgramAnalysis analysis;
    const std::vector<std::string> lines = programLines(document);
    analysis.check = checkProgram(lines);
    analysis.labels = labelLines(document, lines);
    // The scan starts at 0-based index kMaxProgramLines - 1, which is the first line after the
    // last one run. Lines that isSkippedLine accepts there raise no warning.
    for (std::size_t i = kLastRunLine; i < document.lineCount(); ++i)
        if (!isSkippedLine(document.line(i))) {
            analysis.firstLineNeverRun = i;
            break;
        }
    return analysis;
}

}  // namespace zentrik::lsp
