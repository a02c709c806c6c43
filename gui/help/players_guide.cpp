/*
 * Builds the guide screen: a heading with Back, the contents list and the view. The constructor
 * loads no document; openGuide and closeGuide swap the file in the view, and each resets the
 * remembered search place. Choosing an entry announces itself through the signal and then jumps.
 */
#include "help/players_guide.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "help/help_contents.h"
#include "help/help_document.h"

namespace zentrik::gui {

// search_(*view_) relies on view_ being declared, and so built, before search_.
PlayersGuide::PlayersGuide(std::filesystem::path home, QWidget* parent)
    : QWidget(parent),
      home_(std::move(home)),
      contents_(new QComboBox),
      view_(new QTextBrowser),
      back_(new QPushButton("&Back")),
      search_(*view_) {
    auto* heading = new QLabel("HELP DOCUMENTATION");
    heading->setObjectName("heading");
    QFont headingFont = heading->font();
    headingFont.setPointSize(16);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    contents_->setObjectName("contents");
    contents_->setToolTip("Select section to view in the documentation.");
    contents_->setPlaceholderText("Table of Contents");
    for (const char* entry : kPlayersGuideContents) contents_->addItem(entry);
    // No entry is preselected, so the placeholder shows until the player chooses one.
    contents_->setCurrentIndex(-1);
    contents_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(contents_, &QComboBox::activated, this, [this](int index) {
        // The signal goes first, so the sound plays even when the entry's text is not found.
        emit entryChosen();
        jumpTo(contents_->itemText(index));
    });

    view_->setObjectName("document");
    view_->setOpenLinks(false);
    back_->setObjectName("back");
    // The click is forwarded straight to the screen's own signal.
    connect(back_, &QPushButton::clicked, this, &PlayersGuide::backRequested);

    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(back_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(contents_);
    layout->addWidget(view_);
}

void PlayersGuide::openGuide() {
    // The remembered place belongs to the old document, so it is cleared before the file is
    // replaced.
    search_.reset();
    loadHelpDocument(*view_, home_ / kPlayersGuideFile);
}

void PlayersGuide::closeGuide() {
    search_.reset();
    loadHelpDocument(*view_, home_ / kGuideClosedFile);
}

bool PlayersGuide::jumpTo(const QString& entry) { return search_.jump(entry); }

}  // namespace zentrik::gui
