/*
 * Turns a document and its cached ProgramAnalysis into the protocol's JSON answers: diagnostics
 * from the verifier's findings, completion, hover text from the help index, definitions and
 * references from the recorded jumps, one symbol per label, and semantic tokens from the game's
 * colouring. Positions come and go as the protocol's line and UTF-16 character pairs, while
 * lookups work on byte offsets and code-page bytes, so each answer converts at its edges.
 */
#include "program_answers.h"

#include <algorithm>

#include "data/syntax_templates.h"
#include "language/ai_program.h"
#include "language/colouring.h"
#include "language/command_set.h"
#include "language/statement_text.h"
#include "language/system_variables.h"
#include "util/cp1252.h"
#include "util/text_util.h"

namespace zentrik::lsp {

using nlohmann::json;

namespace {

// The protocol's numbers for what the server reports.
enum DiagnosticSeverity { kError = 1, kWarning = 2 };
enum CompletionKind { kVariableItem = 6, kKeywordItem = 14, kSnippetItem = 15, kReferenceItem = 18 };
enum SymbolKind { kFunctionSymbol = 12 };

// The finding that leaves a program running as written, only not as meant.
constexpr std::string_view kNeverClosed = "IF block never closed (no END IF)";

json lineRange(const TextDocument& document, std::size_t line) {
    // The end is the line's length in UTF-16 units, because the protocol counts characters that
    // way, not in bytes.
    return {{"start", toJson({line, 0})}, {"end", toJson({line, utf16Length(document.line(line))})}};
}

json location(const std::string& uri, const TextDocument& document, std::size_t line) {
    return {{"uri", uri}, {"range", lineRange(document, line)}};
}

// The word at a position: the characters between blanks and tabs, as a
// statement's words are.
struct Word {
    std::size_t first;  // byte offsets in the line
    std::size_t last;   // one past
};

// Widens from the column both ways until a blank or tab. For "goto  start" at column 8 the word is
// bytes 6 to 11; at column 5, between the two blanks, both ends stay at 5 and the word is empty. A
// column past the end is clamped to the line's length.
Word wordAt(std::string_view line, std::size_t column) {
    const auto isGap = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t first = std::min(column, line.size()), last = first;
    while (first > 0 && !isGap(line[first - 1])) --first;
    while (last < line.size() && !isGap(line[last])) ++last;
    return {first, last};
}

std::size_t columnOffset(const TextDocument& document, Position at) {
    // Turns a protocol position into a byte offset within its line by subtracting the offset of
    // the line's start. A line past the end is clamped to the last line.
    const std::size_t line = std::min(at.line, document.lineCount() - 1);
    return document.offsetOf({line, at.character}) - document.offsetOf({line, 0});
}

// The label a line is or jumps to, as the 1-based line of its definition.
int labelLineAt(const ProgramAnalysis& analysis, std::size_t line) {
    // A label line answers for itself; otherwise the line's jump gives the target, and only
    // targets above zero count. 0 means neither, and definition and references then give no
    // answer.
    for (const LabelLine& label : analysis.labels)
        if (label.line == line) return static_cast<int>(line + 1);
    for (const Jump& jump : analysis.check.jumps)
        if (jump.line == static_cast<int>(line + 1) && jump.target > 0) return jump.target;
    return 0;
}

json vocabularyItem(std::string label, int kind, std::string detail, const std::string& help) {
    json item = {{"label", std::move(label)}, {"kind", kind}};
    if (!detail.empty()) item["detail"] = std::move(detail);
    if (!help.empty()) item["documentation"] = {{"kind", "markdown"}, {"value", help}};
    return item;
}

// The words of a list of the colouring rules.
std::vector<std::string> listWords(std::string_view list) {
    std::vector<std::string> words;
    for (std::size_t start = 0; start < list.size();) {
        // Splits on single spaces and skips the empty words left by doubled spaces, so "a  b"
        // gives "a" and "b". The last word ends at the list's end because npos is clamped to the
        // size.
        const std::size_t end = std::min(list.find(' ', start), list.size());
        if (end > start) words.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

}  // namespace

json toJson(Position p) { return {{"line", p.line}, {"character", p.character}}; }

Position positionFrom(const json& position) {
    return {position.at("line").get<std::size_t>(), position.at("character").get<std::size_t>()};
}

json diagnostics(const TextDocument& document, const ProgramAnalysis& analysis) {
    json out = json::array();
    for (const Finding& f : analysis.check.findings) {
        // Findings carry 1-based lines. Message and statement are in the code page and are turned
        // back into UTF-8 for the editor.
        const auto line = static_cast<std::size_t>(f.line - 1);
        out.push_back({{"range", lineRange(document, line)},
                       {"severity", f.message == kNeverClosed ? kWarning : kError},
                       {"source", "Verify"},
                       {"message", utf8FromCp1252(f.message + ": " + f.statement)}});
    }
    // One warning covers the whole never-run tail, from its first written line to the end of the
    // document's last line.
    if (analysis.firstLineNeverRun > 0) {
        const std::size_t last = document.lineCount() - 1;
        out.push_back({{"range",
                        {{"start", toJson({analysis.firstLineNeverRun, 0})},
                         {"end", toJson({last, utf16Length(document.line(last))})}}},
                       {"severity", kWarning},
                       {"source", "Verify"},
                       {"message", "lines after line " + std::to_string(kMaxProgramLines - 1) + " never run"}});
    }
    return out;
}

namespace {

json vocabularyCompletion(const GameKnowledge& game) {
    json items = json::array();
    std::vector<std::string> offered;
    // The first item offered under a label wins. Commands come first, then syntax.dat templates,
    // system variables and the variable list, and a later duplicate is dropped.
    const auto offer = [&](const std::string& label, json item) {
        if (std::find(offered.begin(), offered.end(), label) != offered.end()) return;
        offered.push_back(label);
        items.push_back(std::move(item));
    };
    for (const std::string_view command : commandTexts()) {
        const std::string text(command);
        std::string shape;  // the template of syntax.dat that shows the command's arguments
        // The detail is the first template in file order that is longer than the command and
        // starts, in lower case, with the command followed by a blank.
        for (const std::string& t : game.syntaxTemplates)
            if (t.size() > text.size() && startsWith(toLower(t), text + " ")) {
                shape = t;
                break;
            }
        offer(text, vocabularyItem(text, kKeywordItem, shape, game.help.describe(text)));
    }
    for (const std::string& t : game.syntaxTemplates)
        if (!t.empty()) offer(t, vocabularyItem(t, kSnippetItem, "syntax.dat", {}));
    for (const std::string& name : systemVariableNames())
        offer(name, vocabularyItem(name, kVariableItem, "system variable", game.help.describe(name)));
    for (const std::string& name : listWords(kVariableList))
        offer(name, vocabularyItem(name, kVariableItem, name[0] == '~' ? "read a variable" : "variable", {}));
    return items;
}

}  // namespace

GameKnowledge loadGameKnowledge(const std::filesystem::path& home) {
    GameKnowledge game;
    for (const std::string& t : readSyntaxTemplates(home / kSyntaxFile))
        game.syntaxTemplates.push_back(utf8FromCp1252(t));
    game.help = HelpIndex::fromFile(home / kLanguageReferenceFile);
    // Built last, because vocabularyCompletion reads the templates and the help index loaded
    // above.
    game.vocabulary = vocabularyCompletion(game);
    return game;
}

json completion(const TextDocument&, const ProgramAnalysis& analysis, const GameKnowledge& game) {
    // The prebuilt vocabulary is copied and the document's labels are appended, even when a label
    // matches a vocabulary word. isIncomplete false lets the editor filter this list itself as the
    // user types.
    json items = game.vocabulary;
    for (const LabelLine& label : analysis.labels)
        items.push_back({{"label", label.name},
                         {"kind", kReferenceItem},
                         {"detail", "label, line " + std::to_string(label.line + 1)}});
    return {{"isIncomplete", false}, {"items", std::move(items)}};
}

json hover(const TextDocument& document, Position at, const GameKnowledge& game) {
    if (at.line >= document.lineCount()) return nullptr;
    const std::string_view line = document.line(at.line);
    const Word word = wordAt(line, columnOffset(document, at));
    if (word.first == word.last) return nullptr;
    const std::string lowerWord = toLower(cp1252FromUtf8(line.substr(word.first, word.last - word.first)));
    std::string phrase;
    // A system variable is described on its own. Any other word leads to the longest command text
    // for which namesPhrase holds both of the lower-cased, blank-collapsed statement and the
    // command, and of the command and the word. Of commands of equal length, the first in the
    // table wins.
    if (systemVariableNumber(lowerWord) >= 0) {
        phrase = lowerWord;
    } else {
        // The longest command of the table that the statement names and the word is part of.
        const std::string statement = toLower(collapseBlanks(cp1252FromUtf8(line)));
        for (const std::string_view command : commandTexts())
            if (command.size() > phrase.size() && namesPhrase(statement, command) && namesPhrase(command, lowerWord))
                phrase = command;
    }
    const std::string text = game.help.describe(phrase);
    // There is no hover when the help index has no text for the phrase. The range covers the word,
    // counted in UTF-16 units.
    if (text.empty()) return nullptr;
    return {{"contents", {{"kind", "markdown"}, {"value", text}}},
            {"range",
             {{"start", toJson({at.line, utf16Length(line.substr(0, word.first))})},
              {"end", toJson({at.line, utf16Length(line.substr(0, word.last))})}}}};
}

json definition(const std::string& uri, const TextDocument& document, const ProgramAnalysis& analysis, Position at) {
    const int target = labelLineAt(analysis, at.line);
    if (target == 0) return nullptr;
    return location(uri, document, static_cast<std::size_t>(target - 1));
}

json references(const std::string& uri, const TextDocument& document, const ProgramAnalysis& analysis, Position at,
                bool includeDeclaration) {
    json out = json::array();
    const int target = labelLineAt(analysis, at.line);
    if (target == 0) return out;
    // Works from a label line or from a line that jumps to it, and lists every jump recorded to
    // the same target, whether GOSUB or not.
    if (includeDeclaration) out.push_back(location(uri, document, static_cast<std::size_t>(target - 1)));
    for (const Jump& jump : analysis.check.jumps)
        if (jump.target == target) out.push_back(location(uri, document, static_cast<std::size_t>(jump.line - 1)));
    return out;
}

json documentSymbols(const TextDocument& document, const ProgramAnalysis& analysis) {
    json out = json::array();
    for (std::size_t i = 0; i < analysis.labels.size(); ++i) {
        const LabelLine& label = analysis.labels[i];
        // A label's part of the program runs to the line before the next label.
        const std::size_t last = i + 1 < analysis.labels.size()
                                     ? analysis.labels[i + 1].line - 1
                                     : std::min(document.lineCount(), static_cast<std::size_t>(kMaxProgramLines)) - 1;
        const bool called = std::any_of(analysis.check.jumps.begin(), analysis.check.jumps.end(), [&](const Jump& j) {
            // A label is shown as a subroutine when any GOSUB jump targets it. An empty name is
            // shown as ":" because the protocol wants symbol names not to be empty.
            return j.gosub && j.target == static_cast<int>(label.line + 1);
        });
        out.push_back(
            {{"name", label.name.empty() ? ":" : label.name},
             {"detail", called ? "subroutine" : "label"},
             {"kind", kFunctionSymbol},
             {"range", {{"start", toJson({label.line, 0})}, {"end", toJson({last, utf16Length(document.line(last))})}}},
             {"selectionRange", lineRange(document, label.line)}});
    }
    return out;
}

json semanticTokenLegend() {
    // Token types are indexes into this list. semanticTokens sends a colour's number less one, so
    // the non-plain WordColour values must follow this order.
    return {{"tokenTypes", {"keyword", "variable", "comment"}}, {"tokenModifiers", json::array()}};
}

json semanticTokens(const TextDocument& document, std::size_t firstLine, std::size_t lastLine) {
    json data = json::array();
    if (document.lineCount() == 0 || firstLine >= document.lineCount()) return {{"data", data}};
    lastLine = std::min(lastLine, document.lineCount() - 1);
    const std::size_t from = document.offsetOf({firstLine, 0});
    const std::size_t to =
        lastLine + 1 < document.lineCount() ? document.offsetOf({lastLine + 1, 0}) : document.text().size();
    // The slice runs from the start of the first requested line to the start of the line after the
    // last one, or to the text's end. colourText's ranges are byte offsets into it, and their last
    // byte is included.
    const std::string_view text = std::string_view(document.text()).substr(from, to - from);
    // Later colours win over earlier ones, as they do in the editor's document.
    std::vector<WordColour> colours(text.size(), WordColour::Plain);
    for (const ColouredRange& r : colourText(text))
        std::fill(colours.begin() + static_cast<std::ptrdiff_t>(r.first),
                  colours.begin() + static_cast<std::ptrdiff_t>(r.last) + 1, r.colour);
    Position previous;
    for (std::size_t i = 0; i < text.size();) {
        if (colours[i] == WordColour::Plain) {
            ++i;
            continue;
        }
        // A token is a run of bytes of one colour, and its length is counted in UTF-16 units.
        std::size_t end = i;
        while (end < text.size() && colours[end] == colours[i]) ++end;
        const Position start = document.positionOf(from + i);
        const std::size_t length = utf16Length(text.substr(i, end - i));
        data.push_back(start.line - previous.line);
        data.push_back(start.line == previous.line ? start.character - previous.character : start.character);
        data.push_back(length);
        data.push_back(static_cast<int>(colours[i]) - 1);
        data.push_back(0);
        previous = start;
        i = end;
    }
    return {{"data", data}};
}

}  // namespace zentrik::lsp
