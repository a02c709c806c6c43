/*
 * Builds the reference window around one view. Choosing a contents entry jumps to that entry's
 * text through the shared DocumentSearch. Find searches for whatever the drop-down shows,
 * continuing after the last match. Print offers only the whole document or the current selection.
 */
#include "help/help_window.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "help/help_contents.h"
#include "help/help_document.h"
#include "shell/theme.h"

namespace zentrik::gui {

namespace {
constexpr const char* kContentsPrompt = "Table of contents";
}

// search_ is given *view_, which is already built only because view_ is declared before search_ in
// the class; reordering those members would hand it an unset pointer.
HelpWindow::HelpWindow(std::filesystem::path home, QWidget* parent)
    : QMainWindow(parent), home_(std::move(home)), contents_(new QComboBox), view_(new QTextBrowser), search_(*view_) {
    setWindowTitle("Quellish");
    setStyleSheet(theme::windowStyleSheet(theme::kWindowFontPixels));

    contents_->setObjectName("contents");
    contents_->setAccessibleName("Contents");
    view_->setAccessibleName("Quellish");
    // Editable so the player can type the text Find looks for; NoInsert keeps typed text out of
    // the entry list.
    contents_->setEditable(true);
    contents_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* entry : kLanguageReferenceContents) contents_->addItem(entry);
    // The prompt stays as the edit text until an entry is chosen, so Find pressed first searches
    // for the prompt itself.
    contents_->setEditText(kContentsPrompt);
    contents_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Uses the chosen item's own text, not the edit text, and fires only on a choice the player
    // makes.
    connect(contents_, &QComboBox::activated, this, [this](int index) { jumpTo(contents_->itemText(index)); });

    auto* findButton = new QPushButton("&Find");
    findButton->setObjectName("find");
    connect(findButton, &QPushButton::clicked, this, &HelpWindow::find);
    auto* printButton = new QPushButton("&Print");
    printButton->setObjectName("print");
    connect(printButton, &QPushButton::clicked, this, &HelpWindow::print);

    view_->setObjectName("document");
    // Clicked links do not replace the document in the view.
    view_->setOpenLinks(false);
    // The result is ignored: a missing file simply leaves the window empty.
    loadHelpDocument(*view_, home_ / kLanguageReferenceFile);

    auto* commands = new QHBoxLayout;
    commands->addWidget(contents_);
    commands->addWidget(findButton);
    commands->addWidget(printButton);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(commands);
    layout->addWidget(view_);
    setCentralWidget(central);
}

bool HelpWindow::jumpTo(const QString& entry) { return search_.jump(entry); }

bool HelpWindow::find() { return search_.findNext(contents_->currentText()); }

void HelpWindow::printTo(QPrinter& printer) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    view_->print(&printer);
    QGuiApplication::restoreOverrideCursor();
}

void HelpWindow::print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // Page ranges are never offered, and the Selection choice appears only when something is
    // selected.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    const bool selected = view_->textCursor().hasSelection();
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selected);
    // The print range is preset to match, so an accepted dialog prints the selection whenever
    // there is one.
    printer.setPrintRange(selected ? QPrinter::Selection : QPrinter::AllPages);
    // A cancelled dialog prints nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    printTo(printer);
}

}  // namespace zentrik::gui
