#pragma once
// Writes the battle script the viewer replays: a header describing the arena
// and the units, then one event record per line. The records are gathered in
// memory and written out in large pieces to a replacement of the file, which
// takes the old file's place only when the battle closes it whole. A file that
// cannot be written is skipped and the battle goes on; the writer keeps why.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "util/file_replace.h"

namespace zentrik {

// What the header needs to know about the battle at its start.
struct ScriptHeader {
    std::string mapFile;                  // as named in the map selection
    std::vector<std::string> mapRows;     // lines of the map file 45 long once trimmed
    int nodeX = 0, nodeY = 0;
    bool nodeEnabled = true;
    int unitCount = 0;
    std::array<std::string, 10> names{};  // roster slot texts
    std::array<int, 10> headings{};
    std::array<double, 10> columns{};     // x / cellWidth, unrounded
    std::array<double, 10> rows{};        // y / cellHeight, unrounded
    std::string backdrop;                 // smlmap
    std::array<int, 10> armies{};
};

// One event record: "C 0 F 4  3".
std::string formatEvent(char type, int puppetId, char action, int px, int py);
std::string formatHeader(const ScriptHeader& header);

class ScriptWriter {
public:
    ScriptWriter() = default;
    ScriptWriter(const ScriptWriter&) = delete;
    ScriptWriter& operator=(const ScriptWriter&) = delete;
    ~ScriptWriter() { close(); }

    // Starts the replacement of the file with the header. False when the file cannot be written.
    bool open(const std::filesystem::path& path, const ScriptHeader& header);
    // Keeps every record in memory instead of a file (tests, and tools that read the script back).
    void openInMemory(const ScriptHeader& header);
    const std::string& memoryText() const;
    bool isOpen() const { return open_; }
    void event(char type, int puppetId, char action, int px, int py);
    // Several records of one type and one unit, each with px 0, written as one
    // event() each would write them: the status records a unit leaves every click.
    struct Value {
        char action;
        int py;
    };
    void events(char type, int puppetId, std::span<const Value> values);
    // Puts the whole script in place of the file.
    void close();
    // Why the last file opened could not be written, if it could not.
    const std::optional<std::string>& failure() const { return failure_; }

    // Told of every record as it is written, with the battle's state as it is at
    // that moment: lets a tool follow a battle record by record. Kept across open and close.
    using Listener = std::function<void(char type, int puppetId, char action, int px, int py)>;
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    // The records gathered so far go on: to the file, or to the text in memory.
    void drain();
    static constexpr std::size_t kPendingSize = 65536;
    std::unique_ptr<FileReplacement> out_;
    std::optional<std::string> failure_;
    mutable std::string buffer_;  // in memory: the whole script
    mutable std::array<char, kPendingSize> pending_{};
    mutable std::size_t pendingSize_ = 0;
    bool open_ = false;
    bool inMemory_ = false;
    Listener listener_;
};

}  // namespace zentrik
