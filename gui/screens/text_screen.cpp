/*
 * Lays out a heading panel in three parts: a free layout on top, a read-only text box that does
 * not wrap and takes the spare height, and a right-aligned row of print and back buttons whose
 * clicks become the screen's own signals.
 */
#include "screens/text_screen.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "shell/keyboard_play.h"
#include "widgets/image_button.h"

namespace zentrik::gui {

TextScreen::TextScreen(const Pictures& pictures, const QString& heading, QWidget* parent)
    : ScreenPanel(heading, parent) {
    // This is added to the body before the text box, so whatever a subclass puts into top()
    // appears above the text.
    top_ = new QVBoxLayout;
    body()->addLayout(top_);
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setObjectName("fixed");
    text_->setAccessibleName(heading);
    body()->addWidget(text_, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    print_ = new ImageButton(pictures, "print", "Print", ImageButton::Look::Plate, this);
    print_->setToolTip("Print this text.");
    back_ = new ImageButton(pictures, "back", "Back", ImageButton::Look::Plate, this);
    back_->setToolTip("Back to the battle setup.");
    for (ImageButton* b : {print_, back_}) {
        // Each button is made half again as wide as it asks for, so a hint of 80 pixels gives 120.
        b->setMinimumWidth(b->sizeHint().width() * 3 / 2);
        row->addWidget(b);
    }
    body()->addLayout(row);
    connect(print_, &ImageButton::clicked, this, &TextScreen::printRequested);
    connect(back_, &ImageButton::clicked, this, &TextScreen::backRequested);
    markEscapeButton(back_);
}

void TextScreen::setText(const QString& text) { text_->setPlainText(text); }
QString TextScreen::text() const { return text_->toPlainText(); }

}  // namespace zentrik::gui
