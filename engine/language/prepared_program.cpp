/*
 * Builds the per-unit tables the fast cycle reads and answers questions from them. rebuild runs
 * through sync whenever the program's version changes and walks every line once. It flags
 * lacksValue lines, collects label lines among the first 2000 and keeps the collapsed form of each
 * fetched line. It also fills next_ so the fetch jumps over skipped lines in one lookup. prepare
 * makes a line's text, words and variables under one chain of headers when the fetch first needs
 * them, and jumpLine puts a four-entry cache in front of labelLine.
 */
#include "language/prepared_program.h"

#include <algorithm>

#include "core/turn_state.h"
#include "util/text_util.h"

namespace zentrik {

namespace {

constexpr int kLastLabelLine = 2000;  // "goto" searches no further

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A word that may begin a header statement ("name", "author", "queen"), depending on what follows it.
bool startsWithHeaderWord(std::string_view word) {
    const std::string w = toLower(word);
    // Only a prefix is tested, so "names" or "queenly" also count; the answer is used only to
    // decide whether a statement can be no header statement.
    return w.starts_with("name") || w.starts_with("author") || w.starts_with("queen");
}

}  // namespace

void PreparedProgram::prepare(PreparedText& p, const PreparedLine& line, const std::string* headers) {
    p.ready = true;
    p.headers = headers ? *headers : std::string();
    // The headers come before the line, separated by one blank, so the same line prepares
    // differently under each chain of headers.
    p.working = headers ? *headers + " " + line.collapsed : line.collapsed;
    p.opensBlock = !line.label && isIfBlockHeader(p.working);
    std::string text = p.working;
    if (wantsOperatorBlanks(text)) insertBlanksBeforeOperators(text);
    p.text = collapseBlanks(text);
    p.substitutes = mayNameVariables(p.text);
    p.words.clear();
    // The plan met last belongs to the text under the old headers: a text of
    // the same length would otherwise be dispatched by it.
    p.plan = {};
    p.last = {};
    p.statement.clear();
    p.header = HeaderStatement::None;
    if (!p.substitutes) {
        p.header = headerStatementOf(p.text);
        assignLowerTrimmed(p.statement, p.text);
        return;
    }
    // Substitution cuts the text at every blank; each word may name a variable.
    const std::string_view t = p.text;
    // Counting blanks plus one matches the cut at every blank: "if a > b" has 4 words.
    const auto count = static_cast<std::size_t>(std::count(t.begin(), t.end(), ' ')) + 1;
    p.tooManyWords = count > static_cast<std::size_t>(kTokenCount);
    p.variables.clear();
    // Because of the leading blank, each word stands one place later in `lowered` than in `text`,
    // which is why variables store from + 1.
    p.lowered = " " + toLower(t);
    p.plainHeader = false;
    // A text with too many words keeps no words or variables; the fetch then returns to the
    // literal reading.
    if (p.tooManyWords) return;
    bool decided = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t blank = std::min(t.find(' ', start), t.size());
        const std::string_view word = t.substr(start, blank - start);
        const PreparedText::Word w{static_cast<uint32_t>(start), static_cast<uint32_t>(word.size()),
                                   variableWordOf(toLower(word)), static_cast<int>(i) + 1};
        p.words.push_back(w);
        if (w.names.kind != VariableWord::Kind::None)
            p.variables.push_back(
                {w.from + 1, w.length, w.names, w.number,
                 w.names.kind == VariableWord::Kind::System ? systemNumberOf(w.names.index) : nullptr});
        // Only the first word that is a variable or is not empty decides plainHeader; an empty
        // word comes from a leading blank or two blanks in a row.
        if (!decided && (w.names.kind != VariableWord::Kind::None || !word.empty())) {
            decided = true;
            p.plainHeader = w.names.kind == VariableWord::Kind::None && !startsWithHeaderWord(word);
        }
        start = blank + 1;
    }
}

void PreparedProgram::rebuild(const AiProgram& program) {
    built_ = true;
    version_ = program.version;
    constexpr auto kSize = static_cast<std::size_t>(kMaxProgramLines) + 1;
    next_.assign(kSize, kMaxProgramLines);
    entry_.assign(kSize, -1);
    lacksValue_.assign(kSize, 0);
    lines_.clear();
    labels_.clear();
    jumpCount_ = 0;
    for (int n = 1; n <= kMaxProgramLines; ++n) {
        const std::string& raw = program.line(n);
        const auto at = static_cast<std::size_t>(n);
        lacksValue_[at] = lacksValueKeyword(raw) ? 1 : 0;
        if (n <= kLastLabelLine && !raw.empty()) {
            std::string key = toLower(trimBlanks(raw));
            if (!key.empty() && key.back() == ':') labels_.emplace_back(std::move(key), static_cast<int16_t>(n));
        }
        // Line 2002 is never fetched: the program counter starts over before it.
        if (n == kMaxProgramLines || isSkippedLine(raw)) continue;
        entry_[at] = static_cast<int16_t>(lines_.size());
        PreparedLine& line = lines_.emplace_back();
        line.collapsed = collapseBlanks(raw);
        line.label = isLabelLine(line.collapsed);
        line.endIf = isEndIf(line.collapsed);
    }
    auto next = static_cast<int16_t>(kMaxProgramLines);
    for (int n = kMaxProgramLines - 1; n >= 1; --n) {
        if (entry_[static_cast<std::size_t>(n)] >= 0) next = static_cast<int16_t>(n);
        next_[static_cast<std::size_t>(n)] = next;
    }
    // The first line of a label is the one a jump finds.
    std::stable_sort(labels_.begin(), labels_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // stable_sort keeps equal keys in line order, so unique keeps the lowest line of each label.
    labels_.erase(
        std::unique(labels_.begin(), labels_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        labels_.end());
}

int PreparedProgram::jumpLine(std::string_view label) {
    // Wordings are compared exactly, so "Loop" and "loop" take separate entries. Once all four are
    // filled, the oldest is replaced in turn.
    const std::size_t known = std::min(jumpCount_, jumps_.size());
    for (std::size_t i = 0; i < known; ++i)
        if (jumps_[i].asked == label) return jumps_[i].line;
    Jump& j = jumps_[jumpCount_++ % jumps_.size()];
    j.asked.assign(label);
    j.line = labelLine(label);
    return j.line;
}

int PreparedProgram::labelLine(std::string_view label) const {
    const std::string_view wanted = trimmedView(label);
    for (const auto& [key, line] : labels_) {
        // A key is the wanted label plus its colon, so the lengths must differ by one; only the
        // wanted side is lowered, because keys already are.
        if (key.size() != wanted.size() + 1) continue;
        std::size_t i = 0;
        while (i < wanted.size() && key[i] == lowerCase(wanted[i])) ++i;
        if (i == wanted.size()) return line;
    }
    return 0;
}

}  // namespace zentrik
