#pragma once
// The game's own pictures, sounds and music, drawn and composed from code so
// that every asset can be rebuilt. Each part writes its files into the
// program directory it is given; a false return means a file could not be
// written.

#include <QDir>
#include <QImage>

namespace assetgen {

bool drawScreenArt(const QDir& home);   // backgrounds, title, buttons, window buttons, cancel picture
bool drawSetupArt(const QDir& home);    // slot lights, army emblems
bool drawGroundArt(const QDir& home);   // the maps' preview backgrounds and 3D backdrops
bool drawSprites(const QDir& home);     // the planet-side sprite set of the 2D battle view
bool synthesiseSounds(const QDir& home);
bool composeMusic(const QDir& home);

// The icons of the desktop's menu, written as `hicolor/NxN/apps/NAME.png`
// under `iconRoot` (an installed game's `share/icons`), not into the program directory.
bool drawDesktopIcons(const QDir& iconRoot);
// A program's icon, 256 pixels: `mark` in metal letters on the game's dark plate.
QImage applicationIcon(const QString& mark);

}  // namespace assetgen
