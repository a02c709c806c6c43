#pragma once
// A small battle world for tests: a 45 x 32 arena with walls on its border and
// open ground inside, units placed by hand, programs given as a few lines, and
// the battle script kept in memory.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/battle.h"
#include "support/recording_host.h"

namespace zentrik::test {

// A fresh temporary directory, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);

class TestBattle {
public:
    explicit TestBattle(uint64_t seed = 1);

    GameParameters params;  // all zero until a test sets what it needs
    RecordingHost host;
    TempDir dir;
    Battle battle;

    // Puts unit n (1-10) on the open arena at (column, row) facing `heading`,
    // in battle with the start settings, named "AI #0n", in army n.
    Unit& place(int n, int column, int row, int heading);
    void setProgram(int n, std::initializer_list<std::string> lines);
    void setCell(int column, int row, int16_t code) { battle.arena.at(column, row) = code; }
    int16_t cellAt(int column, int row) { return battle.arena.at(column, row); }

    // Makes unit n the current unit, for calling a mechanic directly.
    Battle& as(int n) {
        battle.currentUnit = static_cast<int16_t>(n);
        return battle;
    }
    // Runs one statement (already lower-cased and trimmed) through the execution frame for unit n.
    void runStatement(int n, const std::string& statement);
    // Runs unit n's turn of up to ten statements.
    void runTurn(int n);
    // The battle script records written so far (header excluded), one per entry.
    std::vector<std::string> events() const;
    // The narrative lines, CR LF removed.
    std::vector<std::string> narrativeLines() const;
    // The debug output records after the heading line, CR LF removed.
    std::vector<std::string> traceLines() const;
    // The same records without their CLICK, SC and LINE columns.
    std::vector<std::string> traceTexts() const;
};

}  // namespace zentrik::test
