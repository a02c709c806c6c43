#pragma once
// The letters of a map file by name: what each cell of a map holds before the
// battle starts. The battle builds its arena from them, the setup screen
// previews a map with them and the viewer lays out its ground from the map
// rows of a battle script, all through the names here.

#include "core/picture_codes.h"

namespace zentrik::map_letter {

inline constexpr char kOpen = '0';  // a wall when it lies on the border
inline constexpr char kTree = '1';
inline constexpr char kMine = '9';
inline constexpr char kFlag = 'F';
inline constexpr char kAnyStart = 'Z';        // the start of whichever unit the draw gives it to
inline constexpr char kFirstUnitStart = 'I';  // I is unit 1's own start ... R unit 10's
inline constexpr char kLastUnitStart = 'R';
inline constexpr char kReserved = 'S';  // kept clear of the strategy node, open ground otherwise
inline constexpr char kBarrierAcross = 'H';
inline constexpr char kBarrierDown = 'V';

// The barrier letters and the picture each is raised with.
struct Barrier {
    char letter;
    int picture;
};
inline constexpr Barrier kBarriers[] = {{kBarrierAcross, picture::kBarrierAcross},
                                        {kBarrierDown, picture::kBarrierDown},
                                        {'2', picture::kBoulder},
                                        {'3', picture::kCrates},
                                        {'4', picture::kBunker},
                                        {'5', picture::kPylon},
                                        {'6', picture::kRubble},
                                        {'7', picture::kDrums},
                                        {'8', picture::kWall}};

// The picture a barrier letter is raised with; 0 for any other letter.
constexpr int raisedPicture(char letter) {
    for (const Barrier& b : kBarriers)
        if (b.letter == letter) return b.picture;
    return 0;
}
constexpr bool isBarrier(char letter) { return raisedPicture(letter) != 0; }

// Unit k's own start letter gives k (1-10); 0 for any other letter.
constexpr int fixedStartUnit(char letter) {
    return letter >= kFirstUnitStart && letter <= kLastUnitStart ? letter - kFirstUnitStart + 1 : 0;
}
constexpr bool isStart(char letter) { return letter == kAnyStart || fixedStartUnit(letter) != 0; }

}  // namespace zentrik::map_letter
