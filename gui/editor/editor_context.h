#pragma once
// What the editor frame shares with its program windows: the program
// directory, the dialogs, the generator that draws the old layout's offset,
// the file dialog's current name (New, Open, the launch and Save all set it)
// and the font of printouts.

#include <QFont>
#include <QString>
#include <filesystem>
#include <memory>

#include "core/random.h"
#include "editor/editor_dialogs.h"

namespace zentrik::gui {

struct EditorContext {
    std::filesystem::path home;
    std::unique_ptr<EditorDialogs> dialogs = std::make_unique<EditorDialogs>();
    Random random;
    QString dialogName;
    QFont printFont;
};

}  // namespace zentrik::gui
