#pragma once
// The language reference window, "Quellish": "help.rtf" with its table of
// contents (a drop-down list that also takes the text for Find), "&Find" and
// "&Print". It lives in the editor frame beside the program windows.

#include <QMainWindow>
#include <filesystem>

#include "help/document_search.h"

class QComboBox;
class QPrinter;
class QTextBrowser;

namespace zentrik::gui {

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(std::filesystem::path home, QWidget* parent = nullptr);

    QTextBrowser* view() const { return view_; }
    QComboBox* contents() const { return contents_; }
    int lastFound() const { return search_.lastFound(); }

    // Choosing a table-of-contents entry.
    bool jumpTo(const QString& entry);
    // "&Find": the drop-down list's text, after the last place found.
    bool find();
    // Prints the selection, or the whole document when nothing is selected.
    void printTo(QPrinter& printer);

private:
    void print();

    std::filesystem::path home_;
    QComboBox* contents_;
    QTextBrowser* view_;
    DocumentSearch search_;
};

}  // namespace zentrik::gui
