#include "help/document_search.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace zentrik::gui {

namespace {

QTextCursor search(QTextEdit& view, const QString& text, int from) {
    if (text.isEmpty()) return {};
    return view.document()->find(text, from, QTextDocument::FindCaseSensitively);
}

}  // namespace

bool DocumentSearch::jump(const QString& entry) {
    const QTextCursor found = search(view_, entry, 0);
    if (found.isNull()) return false;
    lastFound_ = found.selectionStart() + 1;
    // Going to the end first makes the view scroll back just far enough to
    // show the place at its top.
    QTextCursor caret = view_.textCursor();
    caret.movePosition(QTextCursor::End);
    view_.setTextCursor(caret);
    view_.ensureCursorVisible();
    caret.setPosition(found.selectionStart());
    view_.setTextCursor(caret);
    view_.ensureCursorVisible();
    view_.setFocus();
    return true;
}

bool DocumentSearch::findNext(const QString& text) {
    const QTextCursor found = search(view_, text, lastFound_);
    if (found.isNull()) {
        lastFound_ = 0;
        return false;
    }
    lastFound_ = found.selectionStart() + 1;
    view_.setTextCursor(found);
    view_.setFocus();
    return true;
}

}  // namespace zentrik::gui
