#include "language/program_loader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <variant>

#include "core/battle.h"
#include "util/text_util.h"
#include "language/ai_file.h"
#include "language/ai_file_stream.h"

namespace zentrik {

namespace {

constexpr int kLoadPasses = kMaxUnits;
constexpr std::string_view kCompilingTitle = "Zentrik - Compiling AI: ";
constexpr std::string_view kPasswordWord = "password";
// A legacy password line reads "password" and a blank, then the password.
constexpr std::size_t kLegacyPasswordColumn = 10;
// A current-layout password starts this many characters after the word's first.
constexpr std::size_t kPasswordOffset = 9;

// Where a layout's text breaks into program lines: the current layout's lines
// end with LF and drop CR, the legacy layout's end with CR and drop LF.
struct LineBreaks {
    char lineEnd;
    char dropped;
};
constexpr LineBreaks lineBreaks(AiLayout layout) {
    return layout == AiLayout::Legacy ? LineBreaks{'\r', '\n'} : LineBreaks{'\n', '\r'};
}

// Hands each line of the file's text to onLine, in order, until onLine returns
// false (the result is then false). Characters after the last line end make no line.
template <class OnLine>
bool eachProgramLine(const AiFileText& file, OnLine onLine) {
    const LineBreaks breaks = lineBreaks(file.layout);
    const std::string_view text = file.text;
    std::string line;
    for (std::size_t start = 0, end; (end = text.find(breaks.lineEnd, start)) != std::string_view::npos;
         start = end + 1) {
        line.assign(text.substr(start, end - start));
        std::erase(line, breaks.dropped);
        if (!onLine(line)) return false;
    }
    return true;
}

std::string compilingTitle(int pass) { return std::string(kCompilingTitle) + std::to_string(pass); }

}  // namespace

ProgramLineStore::ProgramLineStore(AiLayout layout, AiProgram& program, std::function<void(int)> onLegacyLine)
    : lineEnd_(lineBreaks(layout).lineEnd),
      dropped_(lineBreaks(layout).dropped),
      legacy_(layout == AiLayout::Legacy),
      program_(program),
      onLegacyLine_(std::move(onLegacyLine)) {}

bool ProgramLineStore::add(std::string_view text) {
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(lineEnd_, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        for (const char c : part)
            if (c != dropped_) line_ += c;
        if (end == std::string_view::npos) break;
        start = end + 1;
        if (!legacy_) {
            stored_ = std::min(stored_ + 1, kMaxProgramLines);
            program_.setLine(stored_, std::move(line_));
        } else {
            if (stored_ == kMaxProgramLines) return false;
            program_.setLine(++stored_, std::move(line_));
            if (onLegacyLine_) onLegacyLine_(stored_);
        }
        line_.clear();
    }
    return true;
}

bool storeProgramLines(const AiFileText& file, AiProgram& program, const std::function<void(int)>& onLegacyLine) {
    return ProgramLineStore(file.layout, program, onLegacyLine).add(file.text);
}

std::optional<AiFileError> loadProgramFile(const std::filesystem::path& path, AiProgram& program,
                                           const std::function<void(int)>& onLegacyLine) {
    program.clear();
    AiFileStream file(path);
    ProgramLineStore store(file.layout(), program, onLegacyLine);
    std::string piece;
    while (file.next(piece))
        if (!store.add(piece)) {
            program.clear();
            return AiFileError{path.string(), 0, "more lines than a program holds"};
        }
    if (file.error()) {
        program.clear();
        return file.error();
    }
    // A body that does not unscramble holds no line end: the program has no lines.
    if (!file.unscrambled()) program.clear();
    return std::nullopt;
}

namespace {

bool loadProgram(Battle& b, int pass, const Unit& u, AiProgram& program) {
    std::filesystem::path path(trimBlanks(u.aiFile));
    if (path.is_relative()) path = b.home / path;
    try {
        return !loadProgramFile(path, program, [&](int stored) {
            b.setTitle(compilingTitle(pass) + " line: " + std::to_string(stored));
        });
    } catch (const std::bad_alloc&) {
        program.clear();  // a line longer than memory holds: the file cannot be loaded
        return false;
    }
}

// An earlier unit of this load that read the same file name, or 0.
int sameFileUnit(Battle& b, int s, const std::array<bool, kMaxUnits + 1>& loaded) {
    for (int k = 1; k <= kMaxUnits; ++k)
        if (k != s && loaded[static_cast<std::size_t>(k)] && b.unit(k).aiFile == b.unit(s).aiFile) return k;
    return 0;
}

// The password a file asks for, empty when it has none. A current-layout
// password must end at a CR: without one the file cannot be opened (nullopt).
std::optional<std::string> filePassword(const AiFileText& file) {
    if (file.layout == AiLayout::Legacy) {
        std::string password;  // the last password line wins
        eachProgramLine(file, [&](const std::string& line) {
            const std::string trimmed = trimBlanks(line);
            if (toLower(trimmed.substr(0, kPasswordWord.size())) == kPasswordWord)
                password = trimBlanks(mid(trimmed, kLegacyPasswordColumn));
            return true;
        });
        return password;
    }
    const std::size_t at = toLower(file.text).find(kPasswordWord);
    if (at == std::string::npos) return std::string();
    const std::size_t cr = file.text.find('\r', at);
    if (cr == std::string::npos) return std::nullopt;
    const std::size_t start = at + kPasswordOffset;
    return start < cr ? trimBlanks(std::string_view(file.text).substr(start, cr - start)) : std::string();
}

// The entry opens the file when it is the master password or the file's own,
// in any case and with blanks around it. An empty master password opens nothing.
bool passwordAccepted(std::string_view entry, std::string_view password, std::string_view masterPassword) {
    const std::string given = toLower(trimBlanks(entry));
    const std::string master = toLower(trimBlanks(masterPassword));
    return (!master.empty() && given == master) || given == toLower(trimBlanks(password));
}

}  // namespace

void loadBattlePrograms(Battle& b) {
    if (!b.redo) return;
    std::array<bool, kMaxUnits + 1> loaded{};
    int s = 1;
    for (int pass = 1; pass <= kLoadPasses; ++pass) {
        if (b.battleMode == 0) return;  // cancelled meanwhile: load again next time
        b.setTitle(compilingTitle(pass));
        const Unit& u = b.unit(s);
        if (trimBlanks(u.aiFile).empty()) continue;  // the load stops at the first empty name
        AiProgram& program = b.program(s);
        program.clear();
        if (const int same = sameFileUnit(b, s, loaded); same != 0) {
            program.lines = b.program(same).lines;
            program.touch();
        } else {
            if (!loadProgram(b, pass, u, program)) {
                // A file that cannot be loaded stops this battle, not the game.
                b.host.showMessage(std::string(kLoadFailureMessage) + u.aiFile);
                b.battleMode = 0;
                return;
            }
            loaded[static_cast<std::size_t>(s)] = true;
        }
        ++s;
    }
    b.unitCount = static_cast<int16_t>(s - 1);
    b.redo = false;
}

std::string askPassword(Host& host) { return host.askLine(std::string(kPasswordPrompt)).value_or(std::string()); }

std::string readProgramForEditor(const std::string& aifile, Host& host, std::string_view masterPassword) {
    if (aifile.empty()) return {};
    const AiFileResult result = loadAiFile(aifile);
    const auto* file = std::get_if<AiFileText>(&result);
    if (file == nullptr) return std::string(kErrorLoadingFile);
    const std::optional<std::string> password = filePassword(*file);
    if (!password) return std::string(kErrorLoadingFile);
    if (!password->empty() && !passwordAccepted(askPassword(host), *password, masterPassword))
        return std::string(kAccessDenied);
    return trimBlanks(file->text);
}

}  // namespace zentrik
