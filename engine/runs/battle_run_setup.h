#pragma once
// Setting up the many battles of one run from the battle the user set up:
// every battle of a run is its own Battle object with its own host and seed,
// started like the model with the same settings, roster, map and programs.

#include <cstdint>
#include <memory>
#include <optional>

namespace zentrik {
class Battle;
class Host;

// A new battle built from `model`'s set-up, with the programs when the model
// holds them loaded (otherwise the battle loads its own).
std::unique_ptr<Battle> battleLike(const Battle& model, Host& host, std::optional<uint64_t> seed);

// Loads the programs of the model's roster once for all the battles of a run,
// as the start command would load them: units numbered in slot order, empty
// slots skipped. A file that cannot be loaded shows its message and gives false.
bool loadRosterPrograms(Battle& model);

}  // namespace zentrik
