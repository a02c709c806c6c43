#pragma once
// Every question the editor asks and every program it starts goes through
// here: the file dialogs, Yes/No questions, the password prompt, message
// boxes, the printer and the external text editor. The editor uses Qt's own
// dialogs; the tests answer in their place.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace zentrik::gui {

inline constexpr const char* kAiFileFilter = "AI Files (*.ai)";

class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;

    // The chosen file, or empty when the dialog is cancelled. `proposed` is
    // the dialog's current file name (with its directory).
    virtual QString openFile(QWidget* parent, const QString& proposed);
    virtual QString saveFile(QWidget* parent, const QString& proposed);
    virtual bool askYesNo(QWidget* parent, const QString& question);
    enum class ChangesAnswer { Save, Discard, Cancel };
    // Before a changed program's window closes: save it, let the changes go,
    // or keep the window open.
    virtual ChangesAnswer askSaveChanges(QWidget* parent, const QString& question);
    // A one-line prompt; nullopt when cancelled.
    virtual std::optional<QString> askLine(QWidget* parent, const QString& prompt);
    virtual void showMessage(QWidget* parent, const QString& text);
    // Starts a program on its own, without a shell; false when it cannot start.
    virtual bool startProgram(const QString& program, const QStringList& arguments);
    // The printer a program printout goes to: the default printer, or the
    // one chosen in the print dialog when the system has none. Null when
    // there is none.
    virtual std::unique_ptr<QPrinter> printer(QWidget* parent);
};

}  // namespace zentrik::gui
