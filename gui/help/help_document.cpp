/*
 * Reads the whole file into the rich-text reader, which itself falls back to plain text; a file
 * that cannot be opened leaves the view empty.
 */
#include "help/help_document.h"

#include <QFile>
#include <QTextDocument>
#include <QTextEdit>

#include "help/file_paths.h"
#include "help/rtf_reader.h"

namespace zentrik::gui {

bool loadHelpDocument(QTextEdit& view, const std::filesystem::path& file) {
    QFile in(pathText(file));
    if (!in.open(QIODevice::ReadOnly)) {
        view.clear();
        return false;
    }
    readRtf(in.readAll(), *view.document());
    // Puts the caret at the top so the document opens at its beginning.
    view.moveCursor(QTextCursor::Start);
    return true;
}

}  // namespace zentrik::gui
