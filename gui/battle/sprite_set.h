#pragma once
// The numbered pictures of the 2D battle view, loaded from the planet-side
// set (the only arena kind the game offers). A number means one thing while
// the arena is built (terrain: walls, barriers, trees, flags, mines, the
// marker of a placed unit, the node) and another once the battle runs (the
// unit pictures by shield, heading and animation phase, turns, scans,
// shots, blasts, projectiles). Unit pictures come in the colour of the
// unit's army.

#include <QHash>
#include <QImage>
#include <QString>

namespace zentrik::gui {

class Pictures;

class SpriteSet {
public:
    // The set is drawn at this many picture pixels per arena pixel.
    static constexpr int kScale = 3;

    explicit SpriteSet(const Pictures& pictures);

    // The picture painted for `picId`; nullptr when the number has none.
    // `army` 1-5 colours unit pictures (0: neutral).
    const QImage* picture(int picId, bool buildingArena, int army) const;
    // A picture of the arena's construction that belongs in the clean terrain copy.
    static bool terrain(int picId);
    // The file name of the picture for `picId` ("" when there is none).
    static QString name(int picId, bool buildingArena, int army);

private:
    const Pictures& pictures_;
    mutable QHash<QString, QImage> loaded_;
};

}  // namespace zentrik::gui
