/*
 * Finds the folder the game plays in and prepares it. placesOfThisProgram gathers the executable's
 * folder, whether a probe file can be written there, and the environment; chooseProgramDirectory
 * turns those into a folder plus, for the player's own folder, where the shipped files lie;
 * fillProgramDirectory copies what is missing. openProgramDirectory runs them in that order.
 */
#include "core/program_directory.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "util/file_copy.h"

namespace zentrik {

namespace fs = std::filesystem;

namespace {

// Every start reads the parameter file, so a folder without it holds no game.
constexpr const char* kGameMarker = "blob.dat";

bool holdsTheGame(const fs::path& directory) {
    std::error_code ec;
    return fs::is_regular_file(directory / kGameMarker, ec);
}

// Trying is the only answer that counts read-only mounts, ownership and root alike.
bool canWriteIn(const fs::path& directory) {
    const fs::path probe = directory / ".zentrik-write-test";
    {
        // Appending creates the probe without truncating any existing file of that name.
        std::ofstream out(probe, std::ios::app);
        if (!out) return false;
    }
    std::error_code ec;
    fs::remove(probe, ec);
    return true;
}

// A relative $XDG_DATA_HOME is to be ignored, as for every desktop program.
fs::path playerFolder(const ProgramDirectoryPlaces& places) {
    const fs::path dataHome = places.dataHome;
    // E.g. XDG_DATA_HOME=/data gives /data/zentrik; a relative or unset value falls back to
    // $HOME/.local/share/zentrik.
    if (!dataHome.empty() && dataHome.is_absolute()) return dataHome / "zentrik";
    if (places.userHome.empty()) return {};
    return fs::path(places.userHome) / ".local" / "share" / "zentrik";
}

bool isExecutable(const fs::directory_entry& entry) {
    std::error_code ec;
    return (entry.status(ec).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

}  // namespace

ProgramDirectoryPlaces placesOfThisProgram(std::optional<fs::path> home) {
    ProgramDirectoryPlaces places;
    places.home = std::move(home);
    std::error_code ec;
    // /proc/self/exe names the running executable on Linux; when it cannot be read, the current
    // directory is used.
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    places.executableDirectory = ec ? fs::current_path() : executable.parent_path();
    // With --home the executable's folder is never chosen, so the write probe is skipped.
    if (!places.home) places.executableDirectoryWritable = canWriteIn(places.executableDirectory);
    if (const char* dataHome = std::getenv("XDG_DATA_HOME")) places.dataHome = dataHome;
    if (const char* userHome = std::getenv("HOME")) places.userHome = userHome;
    return places;
}

Loaded<ProgramDirectoryChoice> chooseProgramDirectory(const ProgramDirectoryPlaces& places) {
    // --home wins outright, made absolute, with no check that it holds the game.
    if (places.home) return ProgramDirectoryChoice{fs::absolute(*places.home), {}};
    const fs::path& beside = places.executableDirectory;
    // Playing in place needs both the game's files and a writable folder.
    if (holdsTheGame(beside) && places.executableDirectoryWritable) return ProgramDirectoryChoice{beside, {}};
    // A read-only folder holding the game supplies the shipped files itself; otherwise e.g.
    // /usr/bin gives /usr/share/zentrik.
    const fs::path shipped = holdsTheGame(beside) ? beside : beside.parent_path() / "share" / "zentrik";
    if (!holdsTheGame(shipped)) return LoadError{(shipped / kGameMarker).string(), 0, "the game's files are missing"};
    const fs::path folder = playerFolder(places);
    if (folder.empty()) return LoadError{"HOME", 0, "not set, so the player has no folder for the game"};
    return ProgramDirectoryChoice{folder, shipped};
}

std::optional<LoadError> fillProgramDirectory(const fs::path& shippedFiles, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) return LoadError{to.string(), 0, "cannot create the folder: " + ec.message()};
    fs::recursive_directory_iterator entries(shippedFiles, ec);
    if (ec) return LoadError{shippedFiles.string(), 0, "cannot read the game's files: " + ec.message()};
    for (; entries != fs::recursive_directory_iterator(); entries.increment(ec)) {
        if (ec) return LoadError{shippedFiles.string(), 0, "cannot read the game's files: " + ec.message()};
        const fs::directory_entry& entry = *entries;
        // Each path keeps its place below the source, e.g. shipped/maps/a.map becomes
        // to/maps/a.map.
        const fs::path target = to / entry.path().lexically_relative(shippedFiles);
        // Only regular, non-executable files with nothing at the target, not even a dangling link,
        // are copied.
        if (entry.is_directory(ec)) {
            fs::create_directories(target, ec);
            if (ec) return LoadError{target.string(), 0, "cannot create the folder: " + ec.message()};
        } else if (entry.is_regular_file(ec) && !isExecutable(entry) && !fs::exists(fs::symlink_status(target, ec))) {
            // The copy lands whole or not at all, so a start cut short never
            // leaves the player a half-written data file that is never refilled.
            if (std::optional<std::string> failed = copyFileOver(entry.path(), target))
                return LoadError{target.string(), 0, *failed};
        }
    }
    return std::nullopt;
}

Loaded<fs::path> openProgramDirectory(std::optional<fs::path> home) {
    Loaded<ProgramDirectoryChoice> choice = chooseProgramDirectory(placesOfThisProgram(std::move(home)));
    if (!choice) return choice.error();
    // An empty shippedFiles means playing in place, with nothing to copy.
    if (!choice->shippedFiles.empty())
        if (std::optional<LoadError> failed = fillProgramDirectory(choice->shippedFiles, choice->directory))
            return *failed;
    return choice->directory;
}

}  // namespace zentrik
