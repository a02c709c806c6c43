/*
 * Test fixtures: TempDir gives each test a private directory that is removed on destruction, and
 * readFile and TempDir::write handle whole files in binary. TestBattle constructs a Battle around
 * its own zeroed parameters, recording host and directory, walls the arena border and parks every
 * unit out of battle. place, setProgram and runStatement or runTurn then drive single units.
 * events, narrativeLines and traceLines split what the battle wrote back into CR LF lines.
 */
#include "support/test_battle.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "language/execution_cycle.h"
#include "replay/script_header.h"

namespace zentrik::test {

namespace {
// "a\r\nb" gives {"a","b"}, "a\r\n" gives {"a"}, and "" gives no lines; a trailing piece without
// CR LF is kept.
std::vector<std::string> splitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}
}  // namespace

TempDir::TempDir() {
    // The process id plus a per-process counter keeps names apart across parallel test processes
    // and several TempDirs in one process.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("zentrik-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& content) const {
    std::filesystem::path p = path_ / name;
    // Binary mode writes CR LF and NUL bytes unchanged, and the temporary stream closes at the end
    // of the statement, so the file is complete when the path is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// params, host and dir are declared before battle, so they already exist when battle is built from
// them.
TestBattle::TestBattle(uint64_t seed) : battle(params, host, dir.path(), seed) {
    Arena& a = battle.arena;
    for (int c = 0; c < kArenaColumns; ++c) {
        a.at(c, 0) = cell::kBarrier;
        a.at(c, kArenaRows - 1) = cell::kBarrier;
    }
    for (int r = 0; r < kArenaRows; ++r) {
        a.at(0, r) = cell::kBarrier;
        a.at(kArenaColumns - 1, r) = cell::kBarrier;
    }
    // Every unit starts out of battle, and only place brings one in.
    for (int n = 1; n <= kMaxUnits; ++n) {
        Unit& u = battle.unit(n);
        u.outOfBattle = 1;
        u.outOfFuelTold = 1;
        u.burn = 1;
        u.scanResult = "nothing";
        // Three copies of the last digit of n: unit 3 gets "333", unit 10 gets "000".
        u.iffCode = std::string(3, static_cast<char>('0' + n % 10));
        u.name = "AI #" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        u.author = "Author Unknown";
    }
    battle.battleMode = 1;
    battle.battleNumber = 1;
    // The script is kept in memory so events() can read it back without files.
    battle.script.openInMemory(ScriptHeader{});
}

Unit& TestBattle::place(int n, int column, int row, int heading) {
    Unit& u = battle.unit(n);
    u.x = static_cast<int16_t>(column * battle.arena.cellWidth);
    u.y = static_cast<int16_t>(row * battle.arena.cellHeight);
    u.heading = static_cast<int16_t>(heading);
    u.outOfBattle = 0;
    u.outOfFuelTold = 0;
    u.fuel = battle.settings.startFuel;
    u.ammo = battle.settings.startAmmo;
    // A placed unit's code "ARMY_n" replaces the digit code it was parked with, so each unit forms
    // its own army.
    u.iffCode = "ARMY_" + std::to_string(n);
    // Program lines are numbered from 1, as setProgram numbers them.
    u.program.programCounter = 1;
    battle.arena.at(column, row) = static_cast<int16_t>(n);
    // The count only rises to the highest unit placed; placing unit 3 alone makes it 3.
    if (n > battle.unitCount) battle.unitCount = static_cast<int16_t>(n);
    return u;
}

void TestBattle::setProgram(int n, std::initializer_list<std::string> lines) {
    AiProgram& p = battle.program(n);
    p.clear();
    int i = 1;
    for (const std::string& l : lines) p.setLine(i++, l);
}

void TestBattle::runStatement(int n, const std::string& statement) {
    battle.currentUnit = static_cast<int16_t>(n);
    battle.turn.currentStatement = statement;
    // Each statement starts from kNotRecognised, so the status of the previous statement never
    // carries over.
    battle.turn.statementStatus = kNotRecognised;
    executeStatement(battle);
}

void TestBattle::runTurn(int n) {
    battle.currentUnit = static_cast<int16_t>(n);
    runUnitTurn(battle);
}

std::vector<std::string> TestBattle::events() const {
    const std::string& text = battle.script.memoryText();
    std::size_t at = text.find("[BATTLE]\r\n");
    // 10 is the length of "[BATTLE]\r\n"; without that marker there are no events.
    return splitCrLf(at == std::string::npos ? std::string() : text.substr(at + 10));
}

std::vector<std::string> TestBattle::narrativeLines() const { return splitCrLf(battle.narrative); }

std::vector<std::string> TestBattle::traceLines() const {
    std::vector<std::string> lines = splitCrLf(battle.debugOutput.text);
    // The first record is the heading, so it is dropped.
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

std::vector<std::string> TestBattle::traceTexts() const {
    constexpr std::size_t kColumns = 15;  // "CLICK  SC LINE "
    std::vector<std::string> texts;
    // A record of 15 characters or fewer has no text after its columns and gives "".
    for (const std::string& line : traceLines()) texts.push_back(line.size() > kColumns ? line.substr(kColumns) : "");
    return texts;
}

}  // namespace zentrik::test
