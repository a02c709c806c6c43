#pragma once
// A program directory for tests that start whole battles: a copy of the
// shipped game directory, small programs written in the current layout, and
// two open arenas with the strategy node on a start cell: on "Node Field" unit
// 1 starts there (and so wins every battle by the node's points), on "Lottery
// Field" the unit the start order draws first does, so the seed decides.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/battle.h"
#include "data/parameter_file.h"
#include "support/recording_host.h"
#include "support/test_battle.h"

namespace zentrik::test {

class GameHome {
public:
    static constexpr const char* kNodeMap = "Node Field";
    static constexpr const char* kLotteryMap = "Lottery Field";

    GameHome();
    const std::filesystem::path& path() const { return dir_.path(); }
    std::string at(const std::string& name) const { return (dir_.path() / name).string(); }
    // Writes a program file (plain text, CR LF lines) and gives its full path.
    std::string program(const std::string& name, const std::string& text) const;
    std::string write(const std::string& name, const std::string& content) const { return dir_.write(name, content).string(); }

    // Settings as the command line starts them, then `sets` by field name.
    BattleSettings settings(const std::vector<std::pair<std::string, std::string>>& sets) const;
    // The settings of a short battle (30 clicks) on these arenas, then `moreSets`.
    BattleSettings shortBattle(const std::vector<std::pair<std::string, std::string>>& moreSets = {}) const;
    // A short battle of this home on `map` with `files` in the roster.
    void setUp(Battle& battle, const std::vector<std::string>& files,
               const std::vector<std::pair<std::string, std::string>>& moreSets = {},
               const std::string& map = kNodeMap) const;

    GameParameters params;

private:
    TempDir dir_;
    ParameterFile blob_;
};

}  // namespace zentrik::test
