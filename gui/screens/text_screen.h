#pragma once
// A screen that shows a long text in the narrative's fixed-width font with a
// print command and a back command: the debug output and the base of the
// battle summary.

#include "widgets/screen_panel.h"

class QHBoxLayout;
class QPlainTextEdit;

namespace zentrik::gui {

class ImageButton;
class Pictures;

class TextScreen : public ScreenPanel {
    Q_OBJECT
public:
    TextScreen(const Pictures& pictures, const QString& heading, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    QPlainTextEdit* textBox() const { return text_; }
    ImageButton* printButton() const { return print_; }
    ImageButton* backButton() const { return back_; }

signals:
    void printRequested();
    void backRequested();

protected:
    // Room above the text for what a screen adds.
    QVBoxLayout* top() const { return top_; }

private:
    QVBoxLayout* top_;
    QPlainTextEdit* text_;
    ImageButton *print_, *back_;
};

}  // namespace zentrik::gui
