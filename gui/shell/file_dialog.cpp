// The theme pads tool buttons for a caption; the dialog's own buttons are
// fixed at icon size, which leaves a few pixels for the icon: here they are
// padded for an icon alone.

#include "shell/file_dialog.h"

#include <QHeaderView>
#include <QToolButton>
#include <QTreeView>

namespace zentrik::gui {

namespace {

// The preferred dialog size, shrunk per dimension to a smaller parent: an 800x600 parent gives
// 800x520.
constexpr int kWidth = 860, kHeight = 520;

// The first selected path only when the dialog was accepted; cancelling or an empty selection
// gives nullopt.
std::optional<QString> firstChosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

}  // namespace

// The native dialog is turned off first, because the style sheet and the lookup of the child named
// treeView work on Qt's widget dialog.
void fitFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setStyleSheet("QToolButton { padding: 2px; }");
    QSize size(kWidth, kHeight);
    // A null parent or a parent of empty size leaves the full 860x520.
    if (const QWidget* parent = dialog.parentWidget(); parent != nullptr && !parent->size().isEmpty())
        size = size.boundedTo(parent->size());
    dialog.resize(size);
    // The name column stretches and the others fit their contents; without a treeView child the
    // columns keep their defaults.
    if (auto* files = dialog.findChild<QTreeView*>("treeView")) {
        files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < files->header()->count(); ++column)
            files->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

std::optional<QString> chooseFileToOpen(QWidget* parent, const QString& caption, const QString& directory,
                                        const QString& filter) {
    QFileDialog dialog(parent, caption, directory, filter);
    fitFileDialog(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return firstChosen(dialog);
}

QStringList chooseFilesToOpen(QWidget* parent, const QString& caption, const QString& directory,
                              const QString& filter) {
    QFileDialog dialog(parent, caption, directory, filter);
    fitFileDialog(dialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Cancelling gives an empty list rather than nullopt.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

std::optional<QString> chooseFileToSave(QWidget* parent, const QString& caption, const QString& proposed,
                                        const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, caption, proposed, filter);
    fitFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With an empty suffix no default suffix is set, so a name typed without an extension is
    // returned as typed.
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    return firstChosen(dialog);
}

}  // namespace zentrik::gui
