#include "palette.h"

#include <array>

namespace zentq3d {

QColor armyColour(int army) {
    static const std::array<QColor, 5> kArmies = {QColor(222, 62, 52), QColor(52, 118, 232), QColor(58, 178, 84),
                                                  QColor(240, 186, 36), QColor(170, 84, 214)};
    if (army < 1 || army > 5) return QColor(200, 200, 200);
    return kArmies[static_cast<std::size_t>(army - 1)];
}

GroundColours groundColours(const std::string& backdrop) {
    // The backdrop pictures are numbered ("Ground3r.bmp"): the number picks the soil.
    static const std::array<GroundColours, 5> kGrounds = {{
        {QColor(118, 128, 96), QColor(108, 118, 88), QColor(132, 126, 116), QColor(86, 92, 72)},   // olive plain
        {QColor(176, 156, 112), QColor(164, 144, 102), QColor(150, 126, 98), QColor(120, 100, 70)},  // desert
        {QColor(98, 120, 84), QColor(90, 110, 77), QColor(120, 116, 108), QColor(70, 84, 60)},     // forest floor
        {QColor(122, 112, 100), QColor(112, 102, 92), QColor(96, 96, 104), QColor(80, 74, 68)},    // rock
        {QColor(150, 160, 168), QColor(138, 148, 158), QColor(110, 116, 128), QColor(100, 106, 116)},  // frost
    }};
    int number = 0;
    for (char c : backdrop)
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
    return kGrounds[static_cast<std::size_t>(number % 5)];
}

}  // namespace zentq3d
