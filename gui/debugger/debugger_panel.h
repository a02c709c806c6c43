#pragma once
// The debugger panel under the 2D arena: a chooser of any tank of the
// battle, its program with the line about to run lit and breakpoints in the
// gutter (each may carry a condition written as "if value" compares), the
// buttons that hold and move the battle (Pause, Continue, Step statement,
// Step turn, Step click, each with its key), and the watch list. It only
// shows and asks; what the battle does is the panel debugger's business.

#include <QMap>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace zentrik::gui {

class ProgramListing;
class WatchList;

class DebuggerPanel : public QWidget {
    Q_OBJECT
public:
    // The ways to hold or move the battle, in the order of their buttons.
    enum class Command { Pause, Continue, StepStatement, StepTurn, StepClick };
    static constexpr std::size_t kCommandCount = 5;

    explicit DebuggerPanel(QWidget* parent = nullptr);

    // The tanks of a new battle, unit 1 first; the first is chosen.
    void setUnits(const QStringList& names);
    int chosenUnit() const;
    void chooseUnit(int unit);
    // Whether the battle stands still: the stepping buttons work only then, Pause only while it runs.
    void setStopped(bool stopped);
    // No battle to hold: every button rests.
    void setBattleOver();
    void setStatus(const QString& text);
    QString status() const;
    // The chosen tank's program, or the note that it is guarded.
    void showProgram(const QStringList& lines);
    void showGuarded();
    bool programShown() const;
    // A plain word on what went wrong (a condition that cannot be read, a line without a statement).
    void setMessage(const QString& text);
    QString message() const;
    QString conditionText() const;

    ProgramListing* listing() const { return listing_; }
    WatchList* watchList() const { return watches_; }
    QPushButton* button(Command command) const { return buttons_[static_cast<std::size_t>(command)]; }
    QLineEdit* conditionField() const { return condition_; }
    QLineEdit* watchField() const { return watchField_; }
    QPushButton* passwordButton() const { return password_; }

signals:
    void commandGiven(DebuggerPanel::Command command);
    void unitChosen(int unit);
    void breakpointToggled(int line);
    void watchAdded(const QString& word);
    void passwordOffered();

private:
    QComboBox* units_;
    QLabel* status_;
    std::array<QPushButton*, kCommandCount> buttons_{};
    QStackedWidget* program_;
    ProgramListing* listing_;
    QPushButton* password_;
    QLineEdit* condition_;
    QLabel* message_;
    WatchList* watches_;
    QLineEdit* watchField_;
};

}  // namespace zentrik::gui
