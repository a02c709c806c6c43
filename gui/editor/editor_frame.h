#pragma once
// The program editor frame: one window per program file, opened from the
// title screen in place of the main window.

#include <QMainWindow>
#include <filesystem>

namespace zentrik::gui {

class EditorFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorFrame(std::filesystem::path home, QWidget* parent = nullptr);

signals:
    // The frame was closed: the main window shows its screen again.
    void closed();
    // A program was saved: the roster's file list is refreshed and programs reloaded.
    void programSaved(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::filesystem::path home_;
};

}  // namespace zentrik::gui
