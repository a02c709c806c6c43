/*
 * Builds the player's guide screen: a table-of-contents combo above a text browser, and a Back
 * button. Loading and jumping both go through a `DocumentSearch` bound to the browser; `loadGuide`
 * and `loadHold` reset it, then replace the document from a file under `home_`. `fillContents`
 * fills the combo, and choosing an entry emits `entryChosen` before jumping to the entry's text.
 */
#include "screens/guide_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>

#include "help/document_search.h"
#include "help/help_contents.h"
#include "help/help_document.h"
#include "shell/keyboard_play.h"
#include "widgets/image_button.h"

namespace zentrik::gui {

GuideScreen::GuideScreen(const Pictures& pictures, std::filesystem::path home, QWidget* parent)
    : ScreenPanel("HELP DOCUMENTATION", parent), home_(std::move(home)) {
    auto* row = new QHBoxLayout;
    row->addWidget(sectionLabel("How to play Zentrik", this));
    row->addStretch(1);
    contents_ = new QComboBox(this);
    contents_->setToolTip("Select section to view in the documentation.");
    // The placeholder shows while no entry is current, which `fillContents` arranges with index
    // -1.
    contents_->setPlaceholderText("Table of Contents");
    contents_->setMinimumContentsLength(24);
    contents_->setAccessibleName("Table of Contents");
    row->addWidget(contents_);
    body()->addLayout(row);
    document_ = new QTextBrowser(this);
    // A clicked link does not make the browser leave the loaded document.
    document_->setOpenLinks(false);
    document_->setStyleSheet("QTextBrowser { background: #f4efe2; color: #1a1a1a; border-radius: 6px; }");
    document_->setAccessibleName("How to play Zentrik");
    // The search keeps the browser it is given; both belong to this screen.
    search_ = std::make_unique<DocumentSearch>(*document_);
    body()->addWidget(document_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    back_ = new ImageButton(pictures, "back", "Back", ImageButton::Look::Plate, this);
    back_->setToolTip("Close the player's guide.");
    buttons->addWidget(back_);
    body()->addLayout(buttons);
    connect(back_, &ImageButton::clicked, this, &GuideScreen::backRequested);
    markEscapeButton(back_);
    // `activated` fires only on the player's choice, not when the code sets the index, so filling
    // the combo jumps nowhere.
    connect(contents_, &QComboBox::activated, this, [this](int index) {
        emit entryChosen();
        jumpTo(contents_->itemText(index));
    });
}

GuideScreen::~GuideScreen() = default;

void GuideScreen::fillContents() {
    contents_->clear();
    for (const char* entry : kPlayersGuideContents) contents_->addItem(entry);
    // Index -1 leaves no entry chosen, so the placeholder shows and choosing even the first entry
    // is reported.
    contents_->setCurrentIndex(-1);
}

void GuideScreen::loadGuide() {
    search_->reset();
    loadHelpDocument(*document_, home_ / kPlayersGuideFile);
}

void GuideScreen::loadHold() {
    search_->reset();
    loadHelpDocument(*document_, home_ / kGuideClosedFile);
}

bool GuideScreen::jumpTo(const QString& entry) { return search_->jump(entry); }
int GuideScreen::lastFound() const { return search_->lastFound(); }

}  // namespace zentrik::gui
