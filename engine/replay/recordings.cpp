#include "replay/recordings.h"

#include <algorithm>
#include <system_error>

#include "replay/battle_card.h"
#include "util/file_copy.h"
#include "util/file_name.h"
#include "util/text_util.h"

namespace zentrik {

namespace {

constexpr std::string_view kBannedCharacters = ".,\"'`!#$%^~&*()=[]{}|\\/<>?;:@";

// A battle script is copied with its card, and a script without one leaves
// no card of another battle beside the copy: a card always tells the battle
// of the script beside it.
std::optional<std::string> copyWithCard(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::optional<std::string> failure = copyFileOver(from, to)) return failure;
    const std::filesystem::path card = battleCardPath(from), cardCopy = battleCardPath(to);
    std::error_code ec;
    if (std::filesystem::is_regular_file(card, ec)) return copyFileOver(card, cardCopy);
    std::filesystem::remove(cardCopy, ec);
    return std::nullopt;
}

bool copyOver(const std::filesystem::path& from, const std::filesystem::path& to) { return !copyWithCard(from, to); }

// Recordings are files of the program directory only: a name that is not a
// plain file name of its own there (or no recording at all) is refused.
bool isRecordingName(std::string_view fileName) {
    return isPlainFileName(fileName) && endsWithNoCase(fileName, ".r3d");
}

}  // namespace

std::string cleanRecordingName(std::string_view name) {
    std::string cleaned;
    for (char c : name)
        if (kBannedCharacters.find(c) == std::string_view::npos) cleaned += c;
    return cleaned;
}

std::vector<std::string> listRecordings(const std::filesystem::path& home) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(home, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && endsWithNoCase(name, ".r3d")) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = toLower(a), lb = toLower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

bool saveLastBattle(const std::filesystem::path& home, const std::string& cleanedName) {
    const std::string fileName = cleanedName + ".r3d";
    return isRecordingName(fileName) && copyOver(home / kLastBattleFile, home / fileName);
}

bool deletable(std::string_view fileName) {
    return !fileName.empty() && toLower(fileName) != toLower(kLastBattleFile);
}

bool deleteRecording(const std::filesystem::path& home, const std::string& fileName) {
    if (!deletable(fileName) || !isRecordingName(fileName)) return false;
    std::error_code ec;
    if (!std::filesystem::remove(home / fileName, ec)) return false;
    std::filesystem::remove(battleCardPath(home / fileName), ec);
    return true;
}

bool prepareReplay(const std::filesystem::path& home, const std::string& fileName) {
    return isRecordingName(fileName) && copyOver(home / fileName, home / kBattleScriptFile);
}

std::optional<std::string> keepLastBattle(const std::filesystem::path& home, const std::filesystem::path& script) {
    return copyWithCard(script, home / kLastBattleFile);
}

}  // namespace zentrik
