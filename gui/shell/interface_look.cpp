/*
 * Stores the chosen interface look and grows pixel sizes by its text percent.
 */
#include "shell/interface_look.h"

#include <algorithm>

namespace zentrik::gui::theme {

namespace {
InterfaceLook chosen;
}

void setInterfaceLook(InterfaceLook look) {
    look.textPercent = std::clamp(look.textPercent, kSmallestTextPercent, kLargestTextPercent);
    chosen = look;
}

const InterfaceLook& interfaceLook() { return chosen; }

// Rounds to the nearest pixel: 15 px at 150 % gives (2250 + 50) / 100 = 23.
int scaled(int pixels) { return (pixels * chosen.textPercent + 50) / 100; }

}  // namespace zentrik::gui::theme
