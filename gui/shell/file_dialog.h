#pragma once
// The game's own file dialogs rather than the desktop's, so they wear the
// game's dark theme (the game and the battle viewer alike): opened at a size
// that shows names, sizes and dates in full, with the dialog's tool buttons
// sized for their icons.

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <optional>

namespace zentrik::gui {

// Sets up `dialog` as the game shows every file dialog.
void fitFileDialog(QFileDialog& dialog);

// One existing file, starting in `directory`, of the types `filter` names; nothing when cancelled.
std::optional<QString> chooseFileToOpen(QWidget* parent, const QString& caption, const QString& directory,
                                        const QString& filter);
// Several existing files; none when cancelled.
QStringList chooseFilesToOpen(QWidget* parent, const QString& caption, const QString& directory, const QString& filter);
// Where to write, proposing `proposed`; a name typed without an ending gets
// `suffix` (when one is given). Nothing when cancelled.
std::optional<QString> chooseFileToSave(QWidget* parent, const QString& caption, const QString& proposed,
                                        const QString& filter, const QString& suffix = {});

}  // namespace zentrik::gui
