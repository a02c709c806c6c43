#pragma once
// Jump and Find in a help document. Both search the document's text case by
// case; the place of the last match is remembered (1-based, 0 for none), so
// Find walks on from a jump or from its own last match and, after one search
// that finds nothing, starts again from the top.

#include <QString>

class QTextEdit;

namespace zentrik::gui {

class DocumentSearch {
public:
    explicit DocumentSearch(QTextEdit& view) : view_(view) {}

    // Shows the first place `entry` occurs at the top of the view with the
    // caret on it; nothing changes when it does not occur.
    bool jump(const QString& entry);
    // Selects the next place `text` occurs after the last match.
    bool findNext(const QString& text);

    int lastFound() const { return lastFound_; }
    void reset() { lastFound_ = 0; }

private:
    QTextEdit& view_;
    int lastFound_ = 0;
};

}  // namespace zentrik::gui
