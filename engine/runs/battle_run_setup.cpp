/*
 * Builds each battle of a run from a model battle, and loads the model's roster programs once for
 * all of them.
 */
#include "runs/battle_run_setup.h"

#include "core/battle.h"
#include "util/text_util.h"
#include "language/program_loader.h"

namespace zentrik {

std::unique_ptr<Battle> battleLike(const Battle& model, Host& host, std::optional<uint64_t> seed) {
    auto b = std::make_unique<Battle>(model.params, host, model.home, model.setup(), seed);
    // Programs are copied only when the model's redo flag is clear; otherwise the new battle loads
    // its own.
    if (!model.redo) {
        b->programs = model.programs;
        b->redo = false;
    }
    return b;
}

bool loadRosterPrograms(Battle& model) {
    int next = 1;
    for (const std::string& file : model.roster.rosterFile)
        if (!trimBlanks(file).empty()) model.unit(next++).aiFile = file;
    for (int n = next; n <= kMaxUnits; ++n) model.unit(n).aiFile.clear();
    model.redo = true;
    model.battleMode = 1;
    loadBattlePrograms(model);
    // Success is read from battleMode still being 1 after loading; it is set back to 0 either way.
    const bool loaded = model.battleMode == 1;
    model.battleMode = 0;
    return loaded;
}

}  // namespace zentrik
