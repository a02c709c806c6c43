#pragma once
// The colours of the replay: one per army, so that friends match at a glance
// in the arena, the unit panel and the event log; and the ground of the
// arena, picked by the map's backdrop picture so that arenas differ.

#include <QColor>
#include <string>

namespace zentq3d {

QColor armyColour(int army);

struct GroundColours {
    QColor light, dark;  // the checkered cells
    QColor wall;
    QColor trim;  // the lines along the walls
};

GroundColours groundColours(const std::string& backdrop);

}  // namespace zentq3d
