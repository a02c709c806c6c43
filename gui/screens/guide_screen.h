#pragma once
// The player's guide ("How to play Zentrik"): "help2.rtf" with its table of
// contents. Choosing an entry jumps to the first place where its text
// occurs; closing the screen puts "hold.txt" in place of the guide.

#include <QStringList>
#include <filesystem>

#include "widgets/screen_panel.h"

class QComboBox;
class QTextBrowser;

namespace zentrik::gui {

class ImageButton;
class Pictures;

class GuideScreen : public ScreenPanel {
    Q_OBJECT
public:
    static const QStringList kContents;

    GuideScreen(const Pictures& pictures, std::filesystem::path home, QWidget* parent = nullptr);

    // Start-up: the table of contents.
    void fillContents();
    // Loads the guide (opening) or the hold text (closing).
    void loadGuide();
    void loadHold();
    // Jumps to the first place of `entry`'s text; false when it does not occur.
    bool jumpTo(const QString& entry);
    // The 1-based position of the last jump (0: none).
    int lastFound() const { return lastFound_; }

    QComboBox* contents() const { return contents_; }
    QTextBrowser* document() const { return document_; }
    ImageButton* backButton() const { return back_; }

signals:
    void entryChosen();
    void backRequested();

private:
    std::filesystem::path home_;
    QComboBox* contents_;
    QTextBrowser* document_;
    ImageButton* back_;
    int lastFound_ = 0;
};

}  // namespace zentrik::gui
