#pragma once
// The game's questions to the player: message boxes with OK, yes/no
// questions, one-line prompts and the printer choice. The game asks through
// this one interface, so tests can answer without a modal dialog.

#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace zentrik::gui {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void inform(const QString& text) = 0;
    virtual bool ask(const QString& question) = 0;
    // nullopt when the prompt is cancelled.
    virtual std::optional<QString> prompt(const QString& question, const QString& preset = {}) = 0;
    // Sets up `printer` for a printout; false when the player cancels.
    virtual bool choosePrinter(QPrinter& printer) = 0;
    // A file to open, starting in `directory`, of the types `filter` names; nullopt when cancelled.
    virtual std::optional<QString> chooseFile(const QString& caption, const QString& directory,
                                              const QString& filter) = 0;
    // Where to write a new file, proposing `proposed`; nullopt when cancelled.
    virtual std::optional<QString> chooseSaveFile(const QString& caption, const QString& proposed,
                                                  const QString& filter) = 0;
};

// The real dialogs, over `parent`; every box is captioned "Zentrik".
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    void inform(const QString& text) override;
    bool ask(const QString& question) override;
    std::optional<QString> prompt(const QString& question, const QString& preset) override;
    bool choosePrinter(QPrinter& printer) override;
    std::optional<QString> chooseFile(const QString& caption, const QString& directory, const QString& filter) override;
    std::optional<QString> chooseSaveFile(const QString& caption, const QString& proposed, const QString& filter) override;

private:
    QWidget* parent_;
};

}  // namespace zentrik::gui
