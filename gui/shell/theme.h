#pragma once
// The look shared by every screen: colours, fonts and the style sheet of the
// standard controls (lists, fields, sliders, check boxes) over dark panels.

#include <QColor>
#include <QFont>
#include <QString>

namespace zentrik::gui::theme {

inline const QColor kAccent(90, 210, 255);
inline const QColor kAmber(255, 184, 56);
inline const QColor kText(214, 232, 244);
inline const QColor kDimText(140, 168, 190);
inline const QColor kPanel(8, 16, 28, 222);

// The style sheet for a base font of `pixelSize` pixels.
QString styleSheet(int pixelSize);

}  // namespace zentrik::gui::theme
