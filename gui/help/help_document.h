#pragma once
// Loading a help document file into a view: rich text through the reader,
// any other file as plain text, a missing file as an empty document.

#include <QString>
#include <filesystem>

class QTextEdit;

namespace zentrik::gui {

// False when the file could not be read (the view is then empty).
bool loadHelpDocument(QTextEdit& view, const std::filesystem::path& file);

}  // namespace zentrik::gui
