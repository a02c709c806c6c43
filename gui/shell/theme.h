#pragma once
// The look shared by every screen: colours, fonts and the style sheet of the
// standard controls (lists, fields, sliders, check boxes) over dark panels.
// The game's main window and the battle viewer both wear it.

#include <QColor>
#include <QString>

namespace zentrik::gui::theme {

// The glow of frames and marks.
inline const QColor kAccent(90, 210, 255);

// The ring around the control that has the keyboard focus.
QColor focusRingColour();
inline constexpr int kFocusRingWidth = 2;

// The style sheet for a base font of `pixelSize` pixels, grown with the
// player's text size and in high contrast when the player chose it.
QString styleSheet(int pixelSize);

// The same look for a window of its own (the battle viewer, the editor, the
// help): dark ground, menus, tables, tool buttons and status bar. Documents
// a player reads or writes in the game's fixed colours (program text, the
// help) stay on light paper, as the guide screen shows them.
QString windowStyleSheet(int pixelSize);
// The base font of such a window.
inline constexpr int kWindowFontPixels = 13;

}  // namespace zentrik::gui::theme
