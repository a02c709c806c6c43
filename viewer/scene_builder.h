#pragma once
// Builds the scene of one moment of the replay: the arena as the battle left
// it after a click, the tanks on their way from where they stood before the
// click to where they stand after it, and the click's shots, blasts and
// flights at the point the showing has reached.

#include "scene.h"
#include "script_model.h"

namespace zentq3d {

struct Moment {
    int step = 0;
    double phase = 1;     // how far the click has been shown: 0 its start, 1 its end
    bool summary = true;  // all the click's doings at once, as a replay standing still shows it
    int selected = -1;    // the unit marked in the arena
    double clock = 0;     // seconds, for what pulses and drifts
    bool labels = true;
    bool topDown = false;  // names go above the tanks on the flat map, not over them
    QString floorPicture;     // the map's ground picture, when the program directory has it
    QString backdropPicture;  // the map's backdrop picture, likewise
};

// `before` and `after` are the battle after step - 1 and after step.
Scene buildScene(const ScriptModel& model, const BattleState& before, const BattleState& after, const Moment& moment);

}  // namespace zentq3d
