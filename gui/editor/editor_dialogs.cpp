/*
 * Wraps the modal questions, file choosers, process start and printer choice that the editor needs
 * behind one object, all titled with the editor's own name. Each method opens its dialog and turns
 * the answer into a plain value: an empty name, false, a missing line or a null printer whenever
 * the player backs out.
 */
#include "editor/editor_dialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

#include "shell/file_dialog.h"

namespace zentrik::gui {

namespace {
constexpr const char* kTitle = "Tank A.I. File Builder";
}

QString EditorDialogs::openFile(QWidget* parent, const QString& proposed) {
    // Returns an empty string when chooseFileToOpen gives no value; callers test for empty rather
    // than an optional.
    return chooseFileToOpen(parent, "Open", proposed, kAiFileFilter).value_or(QString());
}

QString EditorDialogs::saveFile(QWidget* parent, const QString& proposed) {
    return chooseFileToSave(parent, "Save As", proposed, kAiFileFilter).value_or(QString());
}

bool EditorDialogs::askYesNo(QWidget* parent, const QString& question) {
    // Any answer other than Yes, including closing the box, counts as No.
    return QMessageBox::question(parent, kTitle, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

EditorDialogs::ChangesAnswer EditorDialogs::askSaveChanges(QWidget* parent, const QString& question) {
    // Save is the default button; any result besides Save or Discard is treated as Cancel.
    switch (QMessageBox::question(parent, kTitle, question,
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
        case QMessageBox::Save: return ChangesAnswer::Save;
        case QMessageBox::Discard: return ChangesAnswer::Discard;
        default: return ChangesAnswer::Cancel;
    }
}

std::optional<QString> EditorDialogs::askLine(QWidget* parent, const QString& prompt) {
    bool ok = false;
    // The entry is masked as it is typed. Cancelling gives no value, while accepting an empty
    // field gives an empty string, so the two cases stay distinct.
    const QString entry = QInputDialog::getText(parent, kTitle, prompt, QLineEdit::Password, QString(), &ok);
    if (!ok) return std::nullopt;
    return entry;
}

void EditorDialogs::showMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, kTitle, text);
}

bool EditorDialogs::startProgram(const QString& program, const QStringList& arguments) {
    // The program runs detached from the editor; the result tells only whether it could be
    // started.
    return QProcess::startDetached(program, arguments);
}

// A default-constructed QPrinter uses the system default printer, so when one exists it is
// returned without asking. Only when no default printer exists does the print dialog appear;
// cancelling it returns null.
std::unique_ptr<QPrinter> EditorDialogs::printer(QWidget* parent) {
    auto printer = std::make_unique<QPrinter>();
    if (!QPrinterInfo::defaultPrinter().isNull()) return printer;
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return printer;
}

}  // namespace zentrik::gui
