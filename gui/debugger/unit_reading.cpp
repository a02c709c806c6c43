// The reading itself is the engine's (inspectUnit, readProgramWord,
// readSystemVariables), shared with the terminal's debugger; this file only
// lays it out in sections for the watch list.

#include "debugger/unit_reading.h"

#include "core/battle.h"
#include "language/debug_output.h"
#include "language/unit_inspection.h"

namespace zentrik::gui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Index 0 is blank so that headings 1 to 4 index the table directly.
constexpr const char* kHeadings[] = {"", "north", "east", "south", "west"};

QString headingName(int heading) {
    // Heading 2 shows as "2 (east)"; any value outside 1 to 4, such as 7, shows as the number
    // alone.
    return heading >= 1 && heading <= 4 ? QString("%1 (%2)").arg(heading).arg(kHeadings[heading])
                                        : QString::number(heading);
}

}  // namespace

// Returns the first row with that name in the first section with that title, or null. The pointer
// points into this reading, so it stays valid only while the reading is alive and its sections are
// unchanged.
const WatchRow* UnitReading::row(const QString& section, const QString& name) const {
    for (const WatchSection& s : sections)
        if (s.title == section)
            for (const WatchRow& r : s.rows)
                if (r.name == name) return &r;
    return nullptr;
}

// The sections are added in a fixed order (watches, tank, return stack, if-blocks, variables,
// system), and the watch list shows them in that order.
UnitReading readUnit(Battle& b, int unit, const QStringList& watches) {
    UnitReading reading;
    reading.unit = unit;
    const UnitInspection s = inspectUnit(b, unit);
    reading.line = s.programCounter;

    WatchSection watched{kWatchesSection, {}, false};
    for (const QString& word : watches) {
        const std::optional<std::string> value = readProgramWord(b, unit, word.toStdString());
        // Each watched word keeps its place in the list even when it cannot be read, showing "?"
        // instead of being dropped.
        watched.rows.push_back({word, value ? qs(*value) : QString("?")});
    }
    reading.sections.push_back(std::move(watched));

    // The current line's text passes through maskPassword before it is shown.
    reading.sections.push_back({kTankSection,
                                {{"in battle", s.inBattle ? "yes" : "no"},
                                 {"column, row", QString("%1, %2").arg(s.column).arg(s.row)},
                                 {"heading", headingName(s.heading)},
                                 {"fuel", QString::number(s.fuel)},
                                 {"ammo", QString::number(s.ammo)},
                                 {"damage", QString::number(s.damage)},
                                 {"heat", QString::number(s.heat)},
                                 {"shield", s.shieldUp ? "up" : "down"},
                                 {"cloak", s.cloaked ? "on" : "off"},
                                 {"line", QString("%1: %2").arg(s.programCounter).arg(qs(maskPassword(s.lineText)))}},
                                false});

    // The newest return line first: the one "return" goes back to.
    WatchSection returns{kReturnSection, {}, false};
    // Counts down from the last entry. Each label keeps its stack position, so with three return
    // lines the rows read #3, #2, #1.
    for (std::size_t k = s.returnLines.size(); k-- > 0;)
        returns.rows.push_back({QString("#%1").arg(k + 1), QString("line %1").arg(s.returnLines[k])});
    reading.sections.push_back(std::move(returns));

    WatchSection blocks{kIfBlocksSection, {}, false};
    // Listed the same way as the return lines: the innermost open block first, under the highest
    // number.
    for (std::size_t k = s.ifBlocks.size(); k-- > 0;)
        blocks.rows.push_back({QString("#%1").arg(k + 1), qs(s.ifBlocks[k])});
    reading.sections.push_back(std::move(blocks));

    // Only this section hides empty rows. The hive row's entries follow the variables inside the
    // same section.
    WatchSection variables{kVariablesSection, {}, true};
    for (const auto& [name, value] : s.variables) variables.rows.push_back({qs(name), qs(value)});
    for (const auto& [name, value] : s.hiveRow) variables.rows.push_back({qs(name), qs(value)});
    reading.sections.push_back(std::move(variables));

    WatchSection system{kSystemSection, {}, false};
    // Every system variable the engine reports is listed, in the order readSystemVariables returns
    // them.
    for (const auto& [name, value] : readSystemVariables(b, unit)) system.rows.push_back({qs(name), qs(value)});
    reading.sections.push_back(std::move(system));
    return reading;
}

}  // namespace zentrik::gui
