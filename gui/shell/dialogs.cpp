#include "shell/dialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace zentrik::gui {

namespace {
const QString kCaption = "Zentrik";
constexpr int kFileDialogWidth = 860, kFileDialogHeight = 520;
}

void QtDialogs::inform(const QString& text) { QMessageBox::information(parent_, kCaption, text); }

bool QtDialogs::ask(const QString& question) {
    return QMessageBox::question(parent_, kCaption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<QString> QtDialogs::prompt(const QString& question, const QString& preset) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, kCaption, question, QLineEdit::Normal, preset, &ok);
    if (!ok) return std::nullopt;
    return answer;
}

bool QtDialogs::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace zentrik::gui

namespace zentrik::gui {

// The game's own file dialog rather than the desktop's, so it wears the
// game's dark theme; it opens at a size that shows the names in full.
std::optional<QString> QtDialogs::chooseFile(const QString& caption, const QString& directory, const QString& filter) {
    QFileDialog dialog(parent_, caption, directory, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    QSize size(kFileDialogWidth, kFileDialogHeight);
    if (parent_ != nullptr && !parent_->size().isEmpty()) size = size.boundedTo(parent_->size());
    dialog.resize(size);
    if (auto* files = dialog.findChild<QTreeView*>("treeView")) {
        files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < files->header()->count(); ++column)
            files->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogs::chooseSaveFile(const QString& caption, const QString& proposed, const QString& filter) {
    const QString file = QFileDialog::getSaveFileName(parent_, caption, proposed, filter);
    if (file.isEmpty()) return std::nullopt;
    return file;
}

}  // namespace zentrik::gui
