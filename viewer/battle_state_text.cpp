/*
 * Writes one line for the click and one for each unit in the battle, joined by newlines; units not
 * in the battle are left out.
 */
#include "battle_state_text.h"

#include <QStringList>

namespace zentq3d {

QString describeReplayState(const BattleState& state, const UnitNames& names, long damageLimit) {
    QStringList parts;
    parts << QString("Click %1.").arg(state.click());
    for (int id = 0; id < kUnits; ++id) {
        const UnitState& u = state.unit(id);
        if (!u.inBattle) continue;
        const QString name = QString::fromStdString(names[static_cast<std::size_t>(id)]);
        // Tanks are numbered from 1 while ids start at 0; the name is looked up in `names` by id.
        QString line = QString("Tank %1, %2:").arg(id + 1).arg(name);
        if (!u.alive) {
            parts << line + " dead.";
            continue;
        }
        line += QString(" column %1, row %2").arg(u.column).arg(u.row);
        // Figures appear only after a unit's first status record, so earlier lines give just the
        // cell.
        if (u.figuresKnown)
            line += QString(", damage %1 of %2, fuel %3, score %4")
                        .arg(u.figures.damage)
                        .arg(damageLimit)
                        .arg(u.figures.fuel)
                        .arg(u.figures.score);
        if (u.shield) line += ", shield up";
        if (u.cloaked) line += ", cloaked";
        if (u.shutDown(state.click())) line += ", shut down";
        parts << line + ".";
    }
    return parts.join('\n');
}

}  // namespace zentq3d
