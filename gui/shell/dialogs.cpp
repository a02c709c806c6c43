/*
 * Implements Dialogs with Qt's modal boxes over parent_, each captioned kCaption. The two file
 * choices hand over to the helpers of file_dialog, which fit and configure the dialog.
 */
#include "shell/dialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "shell/file_dialog.h"

namespace zentrik::gui {

namespace {
const QString kCaption = "Zentrik";
}

void QtDialogs::inform(const QString& text) { QMessageBox::information(parent_, kCaption, text); }

// No is the default button, so pressing Enter answers false.
bool QtDialogs::ask(const QString& question) {
    return QMessageBox::question(parent_, kCaption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<QString> QtDialogs::prompt(const QString& question, const QString& preset) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, kCaption, question, QLineEdit::Normal, preset, &ok);
    // ok is false only on cancel; an accepted empty answer comes back as an empty string, not
    // nullopt.
    if (!ok) return std::nullopt;
    return answer;
}

bool QtDialogs::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    // The player cannot pick a page range in this dialog.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace zentrik::gui

namespace zentrik::gui {

std::optional<QString> QtDialogs::chooseFile(const QString& caption, const QString& directory, const QString& filter) {
    return chooseFileToOpen(parent_, caption, directory, filter);
}

std::optional<QString> QtDialogs::chooseSaveFile(const QString& caption, const QString& proposed, const QString& filter) {
    return chooseFileToSave(parent_, caption, proposed, filter);
}

}  // namespace zentrik::gui
