#pragma once
// What the debugger panel shows of one tank while the battle stands still:
// the words the player watches, its supplies and state, its return lines
// and open if-blocks, its variables and hive row and every system variable,
// each a name with its value as the tank's program would read it now.

#include <QString>
#include <QStringList>
#include <vector>

namespace zentrik {
class Battle;
}

namespace zentrik::gui {

struct WatchRow {
    QString name;
    QString value;
};

struct WatchSection {
    QString title;
    std::vector<WatchRow> rows;
    // Rows that are empty now and were empty at the last stop are left out
    // (the 36 variables of a program that uses three).
    bool hidesEmpty = false;
};

struct UnitReading {
    int unit = 0;
    int line = 0;  // the program counter
    std::vector<WatchSection> sections;

    const WatchRow* row(const QString& section, const QString& name) const;
};

inline constexpr const char* kWatchesSection = "Watches";
inline constexpr const char* kTankSection = "Tank";
inline constexpr const char* kReturnSection = "Return stack";
inline constexpr const char* kIfBlocksSection = "Open if-blocks";
inline constexpr const char* kVariablesSection = "Variables";
inline constexpr const char* kSystemSection = "System variables";

// Reads unit `unit` of the battle; `watches` are program words ("~v3",
// "#cur_fuel"); a word the unit cannot read shows as "?". Reading changes
// nothing the battle keeps.
UnitReading readUnit(Battle& battle, int unit, const QStringList& watches);

}  // namespace zentrik::gui
