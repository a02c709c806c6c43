#pragma once
// The end of a battle: final scoring, the ranked results table, the closing
// narrative, the run bookkeeping; and the user's cancel.

#include <string>

namespace zentrik {
class Battle;

constexpr int kRuleWidth = 116;

void battleResults(Battle& battle);
// "&Cancel battle": the battle ends after the current click.
void cancelBattle(Battle& battle);
// The summary button: closes the run and copies the script to the last-battle recording.
void pressSummary(Battle& battle);

// One line of the results table.
std::string resultsLine(const std::string& placeLabel, const std::string& name, int damage, int fuel, long score,
                        long teamScore, const std::string& author);

}  // namespace zentrik
