#pragma once
// How the player wants the interface drawn: the size of its text, from 100 to
// 200 % of the game's own sizes (on top of the platform's scale factor), and
// the high-contrast choice of the theme. Chosen once, before the first window
// is built; every style sheet of the theme and every size a screen fixes in
// pixels goes through here.

namespace zentrik::gui::theme {

struct InterfaceLook {
    int textPercent = 100;
    bool highContrast = false;
};

inline constexpr int kSmallestTextPercent = 100, kLargestTextPercent = 200;

// The percent is kept within 100..200.
void setInterfaceLook(InterfaceLook look);
const InterfaceLook& interfaceLook();
// A size the game gives in pixels, grown with the text.
int scaled(int pixels);

}  // namespace zentrik::gui::theme
