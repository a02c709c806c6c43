#pragma once
// The language reference window: "help.rtf" with its table of contents, jump,
// Find and Print.

#include <QMainWindow>
#include <filesystem>

namespace zentrik::gui {

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(std::filesystem::path home, QWidget* parent = nullptr);

private:
    std::filesystem::path home_;
};

}  // namespace zentrik::gui
