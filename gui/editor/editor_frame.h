#pragma once
// The program editor, "Tank A.I. File Builder": a frame of child windows, one
// per program file, beside the language reference. It opens from the title
// screen in place of the main window; the File menu holds New, Open, the
// ASCII view, Exit and the five recent files.

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <filesystem>
#include <memory>
#include <utility>

#include "editor/editor_context.h"
#include "editor/recent_files.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;

namespace zentrik::gui {

class EditorDialogs;
class HelpWindow;
class ProgramWindow;

inline constexpr const char* kUseExternalEditor = "Use External Editor?";
inline constexpr const char* kEmptyRecentFile = "(empty)";
inline constexpr const char* kAsciiViewHeading =
    "This is the encoded ASCII version of the specified A.I. File.\r\n"
    "You may cut and paste this data into E-Mail messages etc. for A.I. File distribution.\r\n\r\n";

class EditorFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorFrame(std::filesystem::path home, QWidget* parent = nullptr);
    ~EditorFrame() override;

    // The tests answer the editor's questions through their own dialogs.
    void setDialogs(std::unique_ptr<EditorDialogs> dialogs);
    // Program printouts use the font of the battle summary.
    void setPrintFont(const QFont& font) { context_.printFont = font; }

    // The title screen's editor command with the name selected in the setup
    // screen's list of program files (empty for none). With an external
    // editor configured the player is asked first; false when that editor
    // was started and the frame stays closed. Otherwise the frame is shown
    // and true is returned. The caller plays the command's sound, sets the
    // programs to be loaded again before the next battle and hides the main
    // window; `closed` tells it to come back.
    bool launch(const QString& selectedName);

    ProgramWindow* newProgram();
    // "&Open": the open dialog, then the file.
    ProgramWindow* openProgram();
    // Opens a chosen path as "&Open" does after its dialog: into the recent
    // files, then into a window.
    ProgramWindow* openFile(const QString& path);
    // Recent-file item 0..4; nothing for an "(empty)" item.
    ProgramWindow* openRecent(int index);
    // The stored text of a file, for copying into a message.
    ProgramWindow* asciiView();
    HelpWindow* openHelp();
    // F1 in a program: the help, searched for `word`.
    HelpWindow* showHelpOn(const QString& word);

    QList<ProgramWindow*> programWindows() const;
    QList<HelpWindow*> helpWindows() const;
    QAction* recentAction(int index) const { return recentActions_[static_cast<std::size_t>(index)]; }
    QMdiArea* area() const { return area_; }
    const QString& dialogName() const { return context_.dialogName; }

signals:
    // The frame was closed: the main window shows its screen again.
    void closed();
    // A program was saved: the roster's file list is refreshed and programs reloaded.
    void programSaved(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    bool startExternalEditor(const QString& command, const std::filesystem::path& file);
    void remember(const QString& path);
    ProgramWindow* load(const QString& path);
    ProgramWindow* addProgramWindow(const QString& caption, const QString& text, bool asciiView = false);
    // The launch's help window at the left half, its program at the right.
    void arrangeSideBySide();
    void keepInside(QMdiSubWindow* window);

    EditorContext context_;
    QMdiArea* area_;
    RecentFiles recent_;
    std::array<QAction*, RecentFiles::kSize> recentActions_{};
    std::pair<QPointer<QMdiSubWindow>, QPointer<QMdiSubWindow>> sideBySide_;
};

}  // namespace zentrik::gui
