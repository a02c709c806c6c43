#pragma once
// The colours of the replay: one per army, so that friends match at a glance
// in the arena, the unit panel and the event log, and stay apart under the
// common kinds of colour blindness (the army's emblem goes with the colour
// everywhere, too); and the ground of the arena, picked by the map's
// backdrop picture so that arenas differ where its picture is missing.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <string>

namespace zentq3d {

QColor armyColour(int army);

// The army's emblem as the setup screen shows it, kEmblemPixels square.
constexpr int kEmblemPixels = 16;
const QPixmap& armyEmblem(int army);
// The same emblem at full size (kEmblemPicturePixels square, transparent
// round it), to paint on the tanks.
constexpr int kEmblemPicturePixels = 64;
QImage armyEmblemPicture(int army);

struct GroundColours {
    QColor light, dark;  // the checkered cells
    QColor wall;
    QColor trim;  // the lines along the walls
};

GroundColours groundColours(const std::string& backdrop);

}  // namespace zentq3d
