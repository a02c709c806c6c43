#pragma once
// The player's guide screen ("HELP DOCUMENTATION", "How to play Zentrik"):
// "help2.rtf" under its table of contents, read each time the screen opens
// and replaced by "hold.txt" when it closes. Choosing an entry jumps to the
// first place its text occurs (the help documents' own search).

#include <filesystem>
#include <memory>

#include "widgets/screen_panel.h"

class QComboBox;
class QTextBrowser;

namespace zentrik::gui {

class DocumentSearch;
class ImageButton;
class Pictures;

class GuideScreen : public ScreenPanel {
    Q_OBJECT
public:
    GuideScreen(const Pictures& pictures, std::filesystem::path home, QWidget* parent = nullptr);
    ~GuideScreen() override;

    // Start-up: the table of contents.
    void fillContents();
    // Loads the guide (opening) or the hold text (closing).
    void loadGuide();
    void loadHold();
    // Jumps to the first place of `entry`'s text; false when it does not occur.
    bool jumpTo(const QString& entry);
    // The 1-based position of the last jump (0: none).
    int lastFound() const;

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
    std::unique_ptr<DocumentSearch> search_;
    ImageButton* back_;
};

}  // namespace zentrik::gui
