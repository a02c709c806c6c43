// Placeholder until the help documents land.
#include "help/help_window.h"

namespace zentrik::gui {

HelpWindow::HelpWindow(std::filesystem::path home, QWidget* parent) : QMainWindow(parent), home_(std::move(home)) {}

}  // namespace zentrik::gui
