/*
 * Takes unit n out of the battle: it is marked out with no fuel, its cell becomes a flag, and the
 * memorial picture, script event, narrative and death sound follow.
 */
#include "core/death.h"

#include "core/battle.h"
#include "core/picture_codes.h"
#include "core/sound_codes.h"

namespace zentrik {

void killUnit(Battle& b, int n) {
    Unit& u = b.unit(n);
    u.outOfBattle = 1;
    u.fuel = 0;
    u.outOfFuelTold = 1;
    const int col = b.columnOf(u), row = b.rowOf(u);
    b.arena.at(col, row) = cell::kFlag;
    const int w = b.arena.cellWidth, h = b.arena.cellHeight;
    b.showPicture(picture::kMemorialFlag, u.x, u.y, w, h);
    b.recordScriptEvent(record::kDestroyed, n - 1, col, row);
    // A queen value of -1 marks the Hive Queen herself, whose death costs score and ends the
    // battle.
    if (u.queen != -1) {
        b.appendNarrative(n, " is killed! ...Memorial flag planted!");
    } else {
        add32(u.score, -static_cast<long long>(b.params.queenDeathPenalty));
        b.appendNarrativeLine(b.clickLabel + " The Hive Command Tank 'Hive Queen' " + u.name +
                              " has died! ...The battle is over.");
        b.battleMode = 0;
    }
    b.host.loadDeathSound();
    b.playSoundRequest(sound::kDeath);
}

}  // namespace zentrik
