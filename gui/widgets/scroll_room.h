#pragma once
// Room for a screen's controls that scrolls once large text makes them
// larger than the window: every control keeps the size its text needs
// instead of being squeezed and cut, and the control that takes the keyboard
// is scrolled into view, so a player without a mouse never loses the focus.

#include <QScrollArea>

namespace zentrik::gui {

class ScrollRoom : public QScrollArea {
    Q_OBJECT
public:
    // Takes `content` (its layout holds the controls) as the scrolled widget.
    explicit ScrollRoom(QWidget* content, QWidget* parent = nullptr);
};

}  // namespace zentrik::gui
