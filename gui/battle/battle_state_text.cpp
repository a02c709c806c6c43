/*
 * Builds one line for the click and one line per unit, joined by newlines, reading units from
 * index 1 through unitCount. A unit at or above the damage limit, or out of battle, is reported as
 * dead with no figures. Every other unit gets its column, row, damage, fuel, score and its shield,
 * cloak and fuel flags.
 */
#include "battle/battle_state_text.h"

#include <QStringList>

#include "core/battle.h"
#include "help/cp1252.h"

namespace zentrik::gui {

QString describeBattleState(const Battle& b) {
    QStringList parts;
    parts << QString("Click %1 of %2.").arg(b.clickCount).arg(b.settings.clickLimit);
    for (int n = 1; n <= b.unitCount; ++n) {
        const Unit& u = b.units[static_cast<std::size_t>(n)];
        QString line = QString("Tank %1, %2:").arg(n).arg(fromCp1252(u.name));
        if (u.damage >= b.settings.maxDamage || u.outOfBattle != 0) {
            parts << line + " dead.";
            continue;
        }
        line += QString(" column %1, row %2, damage %3 of %4, fuel %5, score %6")
                    .arg(b.arena.columnOf(u.x))
                    .arg(b.arena.rowOf(u.y))
                    .arg(u.damage)
                    .arg(b.settings.maxDamage)
                    .arg(u.fuel)
                    .arg(u.score);
        if (u.shield == 1) line += ", shield up";
        if (u.cloaked != 0) line += ", cloaked";
        if (u.fuel <= 0) line += ", out of fuel";
        parts << line + ".";
    }
    return parts.join('\n');
}

}  // namespace zentrik::gui
