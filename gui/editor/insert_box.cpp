/*
 * A fixed-pitch line edit that runs textComplete against its search list after each key release
 * and selects all of its text on a double click.
 */
#include "editor/insert_box.h"

#include <QFontDatabase>
#include <QKeyEvent>

#include "editor/completion.h"

namespace zentrik::gui {

InsertBox::InsertBox(QString searchList, QWidget* parent) : QLineEdit(parent), searchList_(std::move(searchList)) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void InsertBox::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    // Auto-repeat releases are skipped, so a held key completes once, on its final release.
    if (event->isAutoRepeat()) return;
    textComplete(*this, searchList_, kListDelimiter, virtualKeyCode(event->key()));
}

void InsertBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    selectAll();
}

}  // namespace zentrik::gui
