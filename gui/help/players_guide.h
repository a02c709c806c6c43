#pragma once
// The main window's help screen, "HELP DOCUMENTATION": the player's guide
// "help2.rtf" under its table of contents. The guide is read afresh each time
// the screen opens and replaced by "hold.txt" when it closes; the sounds of
// the screen are the main window's, told by the signals.

#include <QWidget>
#include <filesystem>

#include "help/document_search.h"

class QComboBox;
class QPushButton;
class QTextBrowser;

namespace zentrik::gui {

class PlayersGuide : public QWidget {
    Q_OBJECT
public:
    explicit PlayersGuide(std::filesystem::path home, QWidget* parent = nullptr);

    // Loads the guide (the screen is being shown).
    void openGuide();
    // Loads "hold.txt" in its place (the screen is being hidden).
    void closeGuide();
    bool jumpTo(const QString& entry);

    QTextBrowser* view() const { return view_; }
    QComboBox* contents() const { return contents_; }
    QPushButton* backButton() const { return back_; }

signals:
    // A table-of-contents entry was chosen (the screen plays its sound).
    void entryChosen();
    // The screen's back command.
    void backRequested();

private:
    std::filesystem::path home_;
    QComboBox* contents_;
    QTextBrowser* view_;
    QPushButton* back_;
    DocumentSearch search_;
};

}  // namespace zentrik::gui
