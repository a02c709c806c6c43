// The panel's buttons and their keys are one table; a key works only while
// its button does, so F11 does nothing while the battle runs.

#include "debugger/debugger_panel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "debugger/program_listing.h"
#include "debugger/watch_list.h"
#include "widgets/screen_panel.h"

namespace zentrik::gui {

namespace {

// One entry per command. The key is shown in the caption and the tooltip, and is bound as a window
// shortcut.
struct CommandButton {
    DebuggerPanel::Command command;
    const char* caption;
    Qt::Key key;
    const char* tip;
};

// Continue, Step turn and Step statement sit on the keys common debuggers use.
constexpr std::array<CommandButton, DebuggerPanel::kCommandCount> kCommandButtons = {{
    {DebuggerPanel::Command::Pause, "Pause", Qt::Key_F6, "Hold the battle before the next statement any tank runs"},
    {DebuggerPanel::Command::Continue, "Continue", Qt::Key_F5, "Run on to the next breakpoint"},
    {DebuggerPanel::Command::StepStatement, "Step statement", Qt::Key_F11, "Run one statement, then hold again"},
    {DebuggerPanel::Command::StepTurn, "Step turn", Qt::Key_F10, "Hold when the tank's turn of this click is over"},
    {DebuggerPanel::Command::StepClick, "Step click", Qt::Key_F8,
     "Hold when every tank has had its turn of this click"},
}};

}  // namespace

// Builds the tank chooser and status line, the command row, and a splitter with the program pages
// and condition field on the left and the watch list on the right. It then wires the widgets to
// the panel's signals and ends with only Pause enabled.
DebuggerPanel::DebuggerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("debugger");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->addWidget(sectionLabel("Debugger", this));
    top->addSpacing(8);
    top->addWidget(captionLabel("Tank", this));
    units_ = new QComboBox(this);
    // The combo box takes focus only through Tab, so clicking it leaves keyboard focus where it
    // was.
    units_->setFocusPolicy(Qt::TabFocus);
    units_->setAccessibleName("Tank");
    units_->setMinimumContentsLength(14);
    units_->setToolTip("The tank whose program and values the panel shows");
    top->addWidget(units_);
    status_ = new QLabel(this);
    status_->setObjectName("hint");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(status_, 1);
    layout->addLayout(top);

    auto* commands = new QHBoxLayout;
    for (const CommandButton& c : kCommandButtons) {
        // The key name as the platform writes it (for example "F6"), used in both the caption and
        // the tooltip.
        const QString key = QKeySequence(c.key).toString(QKeySequence::NativeText);
        auto* button = new QPushButton(QString("%1  %2").arg(c.caption, key), this);
        button->setFocusPolicy(Qt::TabFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(QString("%1 (%2)").arg(c.tip, key));
        auto* action = new QAction(this);
        action->setShortcut(c.key);
        // WindowShortcut lets the key work anywhere in the panel's window, not only while the
        // panel has focus.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        const Command command = c.command;
        connect(button, &QPushButton::clicked, this, [this, command] { emit commandGiven(command); });
        connect(action, &QAction::triggered, this, [this, button, command] {
            // The shortcut emits only while its button is enabled, so setStopped and setBattleOver
            // govern the keys as well as the buttons.
            if (button->isEnabled()) emit commandGiven(command);
        });
        // Buttons are stored by command value rather than table position, so button(command) finds
        // the right one whatever order the table uses.
        buttons_[static_cast<std::size_t>(c.command)] = button;
        commands->addWidget(button);
    }
    commands->addStretch(1);
    layout->addLayout(commands);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    program_ = new QStackedWidget(left);
    listing_ = new ProgramListing(program_);
    // The listing must be added first and the guarded page second, because showGuarded switches to
    // index 1.
    program_->addWidget(listing_);
    auto* guarded = new QWidget(program_);
    auto* guardedLayout = new QVBoxLayout(guarded);
    auto* note = new QLabel(
        "This tank's program is password protected: its text, values and breakpoints "
        "show once its password is given.",
        guarded);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    password_ = new QPushButton("Enter password...", guarded);
    password_->setCursor(Qt::PointingHandCursor);
    guardedLayout->addStretch(1);
    guardedLayout->addWidget(note);
    guardedLayout->addWidget(password_, 0, Qt::AlignHCenter);
    guardedLayout->addStretch(1);
    program_->addWidget(guarded);
    leftLayout->addWidget(program_, 1);

    auto* conditionRow = new QHBoxLayout;
    conditionRow->addWidget(captionLabel("Break only if", left));
    condition_ = new QLineEdit(left);
    condition_->setObjectName("fixed");
    condition_->setPlaceholderText("e.g. #cur_fuel < 100 or ~v3 = 2 (empty: always)");
    condition_->setToolTip("The condition a new breakpoint stops under, compared as \"if value\" compares");
    conditionRow->addWidget(condition_, 1);
    leftLayout->addLayout(conditionRow);
    message_ = new QLabel(left);
    message_->setObjectName("hint");
    message_->setWordWrap(true);
    // Stays hidden until setMessage receives non-empty text.
    message_->hide();
    leftLayout->addWidget(message_);

    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    watches_ = new WatchList(right);
    rightLayout->addWidget(watches_, 1);
    auto* watchRow = new QHBoxLayout;
    watchRow->addWidget(captionLabel("Watch", right));
    watchField_ = new QLineEdit(right);
    watchField_->setObjectName("fixed");
    watchField_->setPlaceholderText("~v3, #cur_fuel ... then Enter");
    watchRow->addWidget(watchField_, 1);
    rightLayout->addLayout(watchRow);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    // These sizes set a starting width ratio of about 560:440. The equal stretch factors share any
    // later resizing evenly.
    split->setSizes({560, 440});
    layout->addWidget(split, 1);

    // Combo indexes start at 0 and units at 1, so item 0 emits unitChosen(1). activated fires only
    // on the user's choice, not when setCurrentIndex is called from code.
    connect(units_, &QComboBox::activated, this, [this](int index) { emit unitChosen(index + 1); });
    connect(listing_, &ProgramListing::gutterClicked, this, &DebuggerPanel::breakpointToggled);
    connect(password_, &QPushButton::clicked, this, &DebuggerPanel::passwordOffered);
    // Blank or whitespace-only input emits nothing. The field is not cleared here.
    connect(watchField_, &QLineEdit::returnPressed, this, [this] {
        const QString word = watchField_->text().trimmed();
        if (!word.isEmpty()) emit watchAdded(word);
    });
    connect(watches_, &WatchList::watchWanted, this, &DebuggerPanel::watchAdded);
    setStopped(false);
}

// Items are renamed in place and surplus items removed, rather than clearing the list, so the
// current choice survives. If nothing was chosen (index -1), max lifts it to 0.
void DebuggerPanel::setUnits(const QStringList& names) {
    // Names change as the programs name their tanks: the choice stays where it was.
    const int chosen = std::max(0, units_->currentIndex());
    while (units_->count() > names.size()) units_->removeItem(units_->count() - 1);
    for (int i = 0; i < names.size(); ++i) {
        // A tank's name carries its number ("#01 Hunter"); before its program names it, the number alone.
        const QString text =
            names[i].trimmed().isEmpty() ? QString("#%1").arg(i + 1, 2, 10, QChar('0')) : names[i].trimmed();
        if (i < units_->count())
            units_->setItemText(i, text);
        else
            units_->addItem(text);
    }
    // Clamps the choice to the new list. With index 2 chosen and two names, the choice becomes
    // index 1. With no names the result is -1, which leaves nothing chosen.
    units_->setCurrentIndex(std::min(chosen, static_cast<int>(names.size()) - 1));
}

// Returns 0 when nothing is chosen, because currentIndex is then -1.
int DebuggerPanel::chosenUnit() const { return units_->currentIndex() + 1; }
void DebuggerPanel::chooseUnit(int unit) {
    // Units outside 1..count are ignored. Setting the index from code does not emit unitChosen.
    if (unit >= 1 && unit <= units_->count()) units_->setCurrentIndex(unit - 1);
}

void DebuggerPanel::setStopped(bool stopped) {
    for (const CommandButton& c : kCommandButtons)
        button(c.command)->setEnabled((c.command == Command::Pause) != stopped);
}

void DebuggerPanel::setBattleOver() {
    // Every shortcut goes quiet as well, since each one checks its button.
    for (QPushButton* b : buttons_) b->setEnabled(false);
}

void DebuggerPanel::setStatus(const QString& text) { status_->setText(text); }
QString DebuggerPanel::status() const { return status_->text(); }

void DebuggerPanel::showProgram(const QStringList& lines) {
    // Lines are loaded only when the joined text differs, so an unchanged program is not reloaded
    // on each refresh.
    if (listing_->toPlainText() != lines.join('\n')) listing_->setLines(lines);
    program_->setCurrentWidget(listing_);
}

// Index 1 is the guarded page added second in the constructor.
void DebuggerPanel::showGuarded() { program_->setCurrentIndex(1); }
bool DebuggerPanel::programShown() const { return program_->currentWidget() == listing_; }

void DebuggerPanel::setMessage(const QString& text) {
    message_->setText(text);
    // An empty text hides the label so it takes no room under the condition row.
    message_->setVisible(!text.isEmpty());
}

QString DebuggerPanel::message() const { return message_->text(); }
// The text is trimmed, so an empty result means a breakpoint with no condition.
QString DebuggerPanel::conditionText() const { return condition_->text().trimmed(); }

}  // namespace zentrik::gui
