#pragma once
// The game's own pictures, sounds and music, drawn and composed from code so
// that every asset can be rebuilt. Each part writes its files into the
// program directory it is given; a false return means a file could not be
// written.

#include <QDir>

namespace assetgen {

bool drawScreenArt(const QDir& home);   // backgrounds, title, buttons, window buttons, cancel picture
bool drawSetupArt(const QDir& home);    // slot lights, army emblems
bool drawGroundArt(const QDir& home);   // the maps' preview backgrounds and 3D backdrops
bool drawSprites(const QDir& home);     // the planet-side sprite set of the 2D battle view
bool synthesiseSounds(const QDir& home);
bool composeMusic(const QDir& home);

}  // namespace assetgen
