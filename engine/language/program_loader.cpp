#include "language/program_loader.h"

#include <functional>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <variant>

#include "core/battle.h"
#include "core/text_util.h"
#include "language/ai_file.h"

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

bool storeProgramLines(const AiFileText& file, AiProgram& program, const std::function<void(int)>& onLegacyLine) {
    int stored = 0;
    if (file.layout == AiLayout::Current) {
        return eachProgramLine(file, [&](const std::string& line) {
            stored = std::min(stored + 1, kMaxProgramLines);
            program.setLine(stored, line);
            return true;
        });
    }
    return eachProgramLine(file, [&](const std::string& line) {
        if (stored == kMaxProgramLines) return false;
        program.setLine(++stored, line);
        if (onLegacyLine) onLegacyLine(stored);
        return true;
    });
}

namespace {

bool storeProgram(Battle& b, int pass, const AiFileText& file, AiProgram& program) {
    return storeProgramLines(file, program, [&](int stored) {
        b.setTitle(compilingTitle(pass) + " line: " + std::to_string(stored));
    });
}

bool loadProgram(Battle& b, int pass, const Unit& u, AiProgram& program) {
    std::filesystem::path path(trimBlanks(u.aiFile));
    if (path.is_relative()) path = b.home / path;
    const AiFileResult result = loadAiFile(path);
    const auto* file = std::get_if<AiFileText>(&result);
    return file != nullptr && storeProgram(b, pass, *file, program);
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

void open_ai(Battle& b) {
    if (!b.redo) return;
    std::array<bool, kMaxUnits + 1> loaded{};
    int s = 1;
    for (int pass = 1; pass <= kLoadPasses; ++pass) {
        if (pass > 1) b.host.serveEvents();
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

std::string getpassword(Host& host) { return host.askLine(std::string(kPasswordPrompt)).value_or(std::string()); }

std::string getaifile(const std::string& aifile, Host& host, std::string_view masterPassword) {
    if (aifile.empty()) return {};
    const AiFileResult result = loadAiFile(aifile);
    const auto* file = std::get_if<AiFileText>(&result);
    if (file == nullptr) return std::string(kErrorLoadingFile);
    const std::optional<std::string> password = filePassword(*file);
    if (!password) return std::string(kErrorLoadingFile);
    if (!password->empty() && !passwordAccepted(getpassword(host), *password, masterPassword))
        return std::string(kAccessDenied);
    return trimBlanks(file->text);
}

}  // namespace zentrik
