#include "screens/guide_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "help/rtf_reader.h"
#include "widgets/image_button.h"

namespace zentrik::gui {

const QStringList GuideScreen::kContents = {
    "Our Future...", "What is Zentrik?", "How To Play Zentrik", "Creating an A.I. unit", "To Edit a Tanks A.I.",
    "Editor Features", "Verifying your code", "A.I. File Security", "Preparing for Battle", "During the Battle",
    "Clicks", "Overheat", "End of the battle", "Debugging", "After the Battle", "Scoring", "In Conclusion...",
    "Credits"};

namespace {

QByteArray readBytes(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

GuideScreen::GuideScreen(const Pictures& pictures, std::filesystem::path home, QWidget* parent)
    : ScreenPanel("HELP DOCUMENTATION", parent), home_(std::move(home)) {
    auto* row = new QHBoxLayout;
    row->addWidget(sectionLabel("How to play Zentrik", this));
    row->addStretch(1);
    contents_ = new QComboBox(this);
    contents_->setToolTip("Select section to view in the documentation.");
    contents_->setPlaceholderText("Table of Contents");
    contents_->setMinimumContentsLength(24);
    row->addWidget(contents_);
    body()->addLayout(row);
    document_ = new QTextBrowser(this);
    document_->setOpenLinks(false);
    document_->setStyleSheet("QTextBrowser { background: #f4efe2; color: #1a1a1a; border-radius: 6px; }"
                             " QTextBrowser * { color: #1a1a1a; }");
    body()->addWidget(document_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    back_ = new ImageButton(pictures, "back", "Back", ImageButton::Look::Plate, this);
    back_->setToolTip("Close the player's guide.");
    back_->setMinimumWidth(back_->sizeHint().width() * 3 / 2);
    buttons->addWidget(back_);
    body()->addLayout(buttons);
    connect(back_, &ImageButton::clicked, this, &GuideScreen::backRequested);
    connect(contents_, &QComboBox::activated, this, [this](int index) {
        emit entryChosen();
        jumpTo(contents_->itemText(index));
    });
}

void GuideScreen::fillContents() {
    contents_->clear();
    contents_->addItems(kContents);
    contents_->setCurrentIndex(-1);
}

void GuideScreen::loadGuide() {
    const QByteArray bytes = readBytes(home_ / "help2.rtf");
    document_->clear();
    if (!readRtf(bytes, *document_->document())) document_->clear();
    lastFound_ = 0;
}

void GuideScreen::loadHold() {
    document_->setPlainText(QString::fromLatin1(readBytes(home_ / "hold.txt")));
    lastFound_ = 0;
}

bool GuideScreen::jumpTo(const QString& entry) {
    const int found = static_cast<int>(document_->document()->toPlainText().indexOf(entry, 0, Qt::CaseSensitive));
    if (found < 0) return false;
    lastFound_ = found + 1;
    // Through the end of the document first, so that the heading ends up at the top of the view.
    QTextCursor cursor(document_->document());
    cursor.movePosition(QTextCursor::End);
    document_->setTextCursor(cursor);
    document_->ensureCursorVisible();
    cursor.setPosition(found);
    document_->setTextCursor(cursor);
    document_->ensureCursorVisible();
    document_->setFocus();
    return true;
}

}  // namespace zentrik::gui
