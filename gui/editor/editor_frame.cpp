// Placeholder until the editor lands: an empty frame that reports its close.
#include "editor/editor_frame.h"

#include <QCloseEvent>

namespace zentrik::gui {

EditorFrame::EditorFrame(std::filesystem::path home, QWidget* parent) : QMainWindow(parent), home_(std::move(home)) {
    setWindowTitle("Tank A.I. File Builder");
}

void EditorFrame::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

}  // namespace zentrik::gui
