#pragma once
// The look shared by every screen: colours, fonts and the style sheet of the
// standard controls (lists, fields, sliders, check boxes) over dark panels.

#include <QColor>
#include <QString>

namespace zentrik::gui::theme {

// The glow of frames and marks.
inline const QColor kAccent(90, 210, 255);

// The style sheet for a base font of `pixelSize` pixels.
QString styleSheet(int pixelSize);

}  // namespace zentrik::gui::theme
