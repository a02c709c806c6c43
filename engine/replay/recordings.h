#pragma once
// The replay recorder's files in the program directory: the battle script the
// viewer reads, the copy of the last finished battle, and the recordings
// players keep under names of their own (a name followed by ".r3d"). Each
// goes with its battle card ("NAME.card.json") wherever it is copied or
// deleted, so "Debug from click N" can play any of them again.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrik {

inline constexpr const char* kBattleScriptFile = "3DBattle.dat";
inline constexpr const char* kLastBattleFile = "Last Battle Completed.r3d";
inline constexpr const char* kDefaultRecordingName = "Zentrik Saved Tank Battle";

// The name without the characters a file name must not carry: . , " ' ` ! # $
// % ^ ~ & * ( ) = [ ] { } | \ / < > ? ; : and the at sign; all others keep
// their order. A name of those characters alone cleans to nothing.
std::string cleanRecordingName(std::string_view name);

// The recordings of the directory ("*.r3d", any case), sorted by name without regard to case.
std::vector<std::string> listRecordings(const std::filesystem::path& home);

// Copies the last finished battle to `cleanedName` + ".r3d", replacing a
// recording of that name; a failed copy leaves the old recording whole.
// False when it cannot, or when the name is no plain file name (one holding
// a NUL, which the cleaning keeps).
bool saveLastBattle(const std::filesystem::path& home, const std::string& cleanedName);

// The last finished battle is never deleted from the recorder, nor is "no selection".
bool deletable(std::string_view fileName);
// Deletes a deletable recording: a plain ".r3d" file name of `home`, nothing else.
bool deleteRecording(const std::filesystem::path& home, const std::string& fileName);

// Puts a recording (a plain ".r3d" file name of `home`) in place of the
// battle script, for the viewer to replay.
bool prepareReplay(const std::filesystem::path& home, const std::string& fileName);

// Keeps a finished battle's script as the last battle completed; a failed
// copy leaves the previous one whole and says why.
std::optional<std::string> keepLastBattle(const std::filesystem::path& home, const std::filesystem::path& script);

}  // namespace zentrik
