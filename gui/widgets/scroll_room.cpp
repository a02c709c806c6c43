/*
 * Wraps a screen's content in a frameless, transparent scroll area that resizes the content with
 * the viewport. It scrolls to any widget inside the content that gains the keyboard focus.
 */
#include "widgets/scroll_room.h"

#include <QApplication>

namespace zentrik::gui {

ScrollRoom::ScrollRoom(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    setWidget(content);
    // The panel's own background shows through.
    setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus that moves outside this content is ignored; 8 pixels of margin are kept around the
        // focused widget.
        if (now != nullptr && widget() != nullptr && widget()->isAncestorOf(now)) ensureWidgetVisible(now, 8, 8);
    });
}

}  // namespace zentrik::gui
