/*
 * Builds the Ladder screen: a standings table and a rating plot in a vertical splitter, a row with
 * the games count, progress bar and status line, and a row of command buttons. `path_` holds the
 * open ladder; it stays empty until `openLadder` succeeds, and Add and Play depend on it. Each
 * command opens the ladder file afresh through `store::LadderStore` rather than keeping one open.
 * The `LadderRunner` plays the games: its `progressed` signal moves the bar and arms a single-shot
 * refresh timer, and its `finished` signal reaches `showRunEnd`, which reads the ladder once more.
 * `updateCommands` must follow every change of `path_` or of the running state so the buttons
 * match it.
 */
#include "ladder/ladder_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <map>

#include "ladder/captured_errors.h"
#include "ladder/ladder_runner.h"
#include "ladder/ladder_table_model.h"
#include "ladder/rating_plot.h"
#include "ladder_run.h"
#include "shell/file_dialog.h"
#include "shell/keyboard_play.h"
#include "widgets/image_button.h"

namespace zentrik::gui {

namespace {

// The table and the rating lines are read again at most this often while a
// run stores games, so a long ladder does not keep the screen busy.
constexpr int kRefreshMilliseconds = 700;

// `QString::fromStdString` reads the bytes as UTF-8, so paths and program names keep their
// non-ASCII characters.
QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// `home_` is the program directory: every file dialog starts there, and `createLadder` builds a
// new ladder's setup from it.
LadderScreen::LadderScreen(const Pictures& pictures, std::filesystem::path home, QWidget* parent)
    : ScreenPanel("LADDER", parent), home_(std::move(home)), runner_(new LadderRunner(this)) {
    // Until a ladder is open this caption is a hint; `refresh` later replaces it with the path and
    // the ladder's counts.
    file_ = new QLabel("No ladder open: make a new one or open a ladder file.", headingBar());
    file_->setObjectName("caption");
    headingBar()->layout()->addWidget(file_);

    auto* split = new QSplitter(Qt::Vertical, this);
    model_ = new LadderTableModel(this);
    table_ = new QTableView(split);
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Each column as wide as its title or its widest value, an empty table too.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setToolTip("The ladder's programs, the highest rating first; those not stable yet are dimmed.");
    table_->setAccessibleName("Ladder");
    plot_ = new RatingPlot(split);
    plot_->setAccessibleName("Ratings");
    // Strong focus lets a keyboard player tab to the plot, as to the table.
    plot_->setFocusPolicy(Qt::StrongFocus);
    split->addWidget(table_);
    split->addWidget(plot_);
    // Equal stretch factors give the table and the plot the same share of height when the splitter
    // first appears.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    body()->addWidget(split, 1);

    auto* runRow = new QHBoxLayout;
    runRow->addWidget(captionLabel("Games to play", this));
    games_ = new QSpinBox(this);
    // 0 shows as "until stable" through the special value text; `startRun` turns 0 into no game
    // count.
    games_->setRange(0, 1000000);
    games_->setAccessibleName("Games to play");
    games_->setSpecialValueText("until stable");
    games_->setToolTip("How many games the next run plays; \"until stable\" plays until every program is stable.");
    runRow->addWidget(games_);
    progress_ = new QProgressBar(this);
    // A range of 0 to 1 at value 0 draws an empty bar; a range of 0 to 0 would make Qt draw a busy
    // indicator instead.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    // An empty format hides the bar's text until a run sets one.
    progress_->setFormat(QString());
    progress_->setAccessibleName("Games played");
    runRow->addWidget(progress_, 1);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    runRow->addWidget(status_, 2);
    body()->addLayout(runRow);

    auto* commandRow = new QHBoxLayout;
    commandRow->setSpacing(6);
    // Each entry points at the member that receives its button, so one loop builds, describes and
    // places all five in this order.
    struct Command {
        ImageButton** button;
        const char* icon;
        const char* caption;
        const char* tip;
    };
    const Command commands[] = {
        {&new_, "save", "New ladder", "Make a new ladder file for this game's arena and program directory."},
        {&open_, "load", "Open ladder", "Open a ladder file, made here or by zentrik-cli ladder init."},
        {&add_, "editor", "Add programs", "Add A.I. files; a changed file becomes a new version."},
        {&run_, "tournament", "Play", "Play games of the ladder, or stop the games being played."},
        {&back_, "back", "Back", "Back to the battle setup."}};
    for (const Command& c : commands) {
        *c.button = new ImageButton(pictures, c.icon, c.caption, ImageButton::Look::Plate, this);
        (*c.button)->setToolTip(c.tip);
        // Equal stretch gives every command button the same width.
        commandRow->addWidget(*c.button, 2);
    }
    body()->addLayout(commandRow);

    // The timer is single-shot and is started only when idle (see the `progressed` handler), so at
    // most one refresh happens per interval. For example, 50 games stored within 700 ms cause one
    // re-read, not 50.
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(kRefreshMilliseconds);
    connect(refreshTimer_, &QTimer::timeout, this, &LadderScreen::refresh);

    connect(new_, &ImageButton::clicked, this, [this] {
        // `createLadder` adds ".db" itself when the typed name lacks it.
        const std::optional<QString> path = chooseFileToSave(this, "New ladder", qs(home_.string()), "Ladders (*.db)", "db");
        if (path) createLadder(*path);
    });
    connect(open_, &ImageButton::clicked, this, [this] {
        const std::optional<QString> path =
            chooseFileToOpen(this, "Open ladder", qs(home_.string()), "Ladders (*.db);;All files (*)");
        if (path) openLadder(*path);
    });
    connect(add_, &ImageButton::clicked, this, [this] {
        const QStringList files = chooseFilesToOpen(this, "Add programs", qs(home_.string()), "A.I. files (*.ai)");
        if (!files.isEmpty()) addPrograms(files);
    });
    // One button both starts and stops; the cast makes both arms of the conditional void, since
    // `startRun` returns bool and `stopRun` returns nothing.
    connect(run_, &ImageButton::clicked, this, [this] { running() ? stopRun() : static_cast<void>(startRun()); });
    connect(back_, &ImageButton::clicked, this, &LadderScreen::backRequested);
    markEscapeButton(back_);
    // A run until stable may report a total of 0 before it has chosen matches; `std::max(total,
    // 1)` keeps the range from becoming the busy indicator.
    connect(runner_, &LadderRunner::progressed, this, [this](int done, int total) {
        progress_->setRange(0, std::max(total, 1));
        progress_->setValue(done);
        if (!refreshTimer_->isActive()) refreshTimer_->start();
    });
    connect(runner_, &LadderRunner::finished, this, &LadderScreen::showRunEnd);
    // With no ladder open yet, this leaves only New, Open and Back enabled.
    updateCommands();
}

LadderScreen::~LadderScreen() = default;

bool LadderScreen::createLadder(const QString& typed) {
    // A ladder is a .db file, the name the dialog offers them by, whatever the player typed.
    const QString path = typed.endsWith(".db", Qt::CaseInsensitive) ? typed : typed + ".db";
    // `errors` is declared before the cli call because its text is what the status line shows when
    // the call gives no setup.
    CapturedErrors errors;
    int status = 0;
    const std::optional<store::LadderSetup> setup = cli::ladderSetup(home_, {}, {}, 2, status);
    if (!setup) {
        showProblem(qs(errors.text()));
        return false;
    }
    try {
        // `create` writes the new file; any `StoreError` it throws is shown, and nothing is
        // opened.
        store::LadderStore::create(path.toStdString(), *setup);
    } catch (const store::StoreError& e) {
        showProblem(qs(e.what()));
        return false;
    }
    // The new ladder goes through `openLadder` so the screen's state is set exactly as for one
    // opened by the player.
    return openLadder(path);
}

bool LadderScreen::openLadder(const QString& path) {
    // A running run works on `path_`, so the ladder cannot change under it.
    if (running()) return false;
    try {
        // The opened store is dropped at once; this only checks that the file opens as a ladder
        // before `path_` takes it.
        store::LadderStore::open(path.toStdString());
    } catch (const store::StoreError& e) {
        showProblem(qs(e.what()));
        return false;
    }
    // Only after the file opened: a failing open leaves the previous ladder in place.
    path_ = path;
    file_->setText(path);
    status_->clear();
    // Clears the previous ladder's run text and bar.
    progress_->setFormat(QString());
    progress_->setRange(0, 1);
    progress_->setValue(0);
    refresh();
    updateCommands();
    return true;
}

bool LadderScreen::addPrograms(const QStringList& files) {
    if (path_.isEmpty()) return false;
    CapturedErrors errors;
    QStringList added;
    try {
        // One store serves every file in the list, in the list's order.
        store::LadderStore ladder = store::LadderStore::open(path_.toStdString());
        for (const QString& f : files) {
            const std::optional<store::LadderStore::Added> result = cli::addProgramFile(ladder, f.toStdString());
            // The first file that fails stops the list; `refresh` runs first so the table shows
            // whatever the earlier files changed.
            if (!result) {
                refresh();
                showProblem(qs(errors.text()));
                return false;
            }
            // A file whose content is already in the ladder is not named. Adding `a.ai` (new) and
            // `b.ai` (unchanged) shows "Added: a.ai".
            if (*result != store::LadderStore::Added::Unchanged) added << QFileInfo(f).fileName();
        }
    } catch (const store::StoreError& e) {
        showProblem(qs(e.what()));
        return false;
    }
    refresh();
    // Clears the red colour a previous problem may have left.
    status_->setStyleSheet(QString());
    status_->setText(added.isEmpty() ? "No program was new or changed." : "Added: " + added.join(", "));
    return true;
}

bool LadderScreen::startRun() {
    if (path_.isEmpty() || running()) return false;
    // The spin box's 0 becomes no count, which the runner takes as until stable.
    const std::optional<int> games = games_->value() == 0 ? std::nullopt : std::optional<int>(games_->value());
    if (const std::optional<QString> problem =
            runner_->start(path_.toStdString(), games, std::max(QThread::idealThreadCount(), 1))) {
        showProblem(*problem);
        return false;
    }
    // A run until stable learns its total as it chooses matches.
    progress_->setFormat(games ? "%v of %m games" : "%v games played");
    // For 40 games the bar runs 0 to 40; until stable it runs 0 to 1 until the first `progressed`
    // signal brings the real total.
    progress_->setRange(0, std::max(games.value_or(1), 1));
    progress_->setValue(0);
    status_->setStyleSheet(QString());
    status_->setText(games ? QString("Playing %1 games...").arg(*games) : QString("Playing until every program is stable..."));
    // Called after the run has started so the Play button reads "Stop" and New, Open and Add are
    // disabled.
    updateCommands();
    return true;
}

// The buttons are not updated here; Play keeps reading "Stop" until the runner's `finished` signal
// reaches `showRunEnd`.
void LadderScreen::stopRun() {
    if (!running()) return;
    runner_->stop();
    status_->setText("Stopping: the games being played are dropped...");
}

bool LadderScreen::running() const { return runner_->running(); }

QString LadderScreen::statusText() const { return status_->text(); }

// Does nothing with no ladder open; the timer can still fire after a run, and `path_` is then set.
void LadderScreen::refresh() {
    if (path_.isEmpty()) return;
    try {
        store::LadderStore ladder = store::LadderStore::open(path_.toStdString());
        std::vector<StandingsEntry> entries;
        // `standingsOf` fills `entries` and gives the standings; both go to the model together,
        // since its rows index the entries.
        Standings standings = cli::standingsOf(ladder, &entries);
        std::map<int, std::string> names;
        // Only current programs get a name, and the plot draws only named programs, so older
        // versions of a changed program get no line.
        for (const store::LadderProgram& p : ladder.programs())
            if (p.current) names[p.id] = cli::shownName(p);
        plot_->setHistory(ladder.ratingHistory(), names);
        model_->setStandings(std::move(entries), std::move(standings));
    } catch (const store::StoreError& e) {
        showProblem(qs(e.what()));
        return;
    }
    const Standings& s = model_->standings();
    int settled = 0;
    // Counts the stable rows for the caption.
    for (const StandingsRow& r : s.rows) settled += r.stable ? 1 : 0;
    // For example "x.db: 5 programs, 120 games, 3 of 5 stable". An empty ladder is never called
    // "stable": it reads "0 of 0 stable".
    file_->setText(QString("%1: %2 programs, %3 games, %4")
                       .arg(path_)
                       .arg(s.rows.size())
                       .arg(s.games)
                       .arg(s.stable() && !s.rows.empty() ? QString("stable")
                                                          : QString("%1 of %2 stable").arg(settled).arg(s.rows.size())));
}

// The red colour stays until a later success clears the style sheet.
void LadderScreen::showProblem(const QString& text) {
    status_->setStyleSheet("color: #ff8080;");
    status_->setText(text);
}

// `refresh` runs first so that `stable()` below reads the standings after the run's last game.
void LadderScreen::showRunEnd(int played, bool stopped, const QString& problem) {
    refresh();
    updateCommands();
    if (!problem.isEmpty()) {
        showProblem(problem);
    } else {
        status_->setStyleSheet(QString());
        // 1 gives "1 game", 12 gives "12 games".
        const QString games = QString("%1 %2").arg(played).arg(played == 1 ? "game" : "games");
        // For example "Played 12 games; the ladder is not stable yet." or "Stopped after 3 games;
        // ...".
        status_->setText(stopped ? QString("Stopped after %1; the games being played were dropped.").arg(games)
                                 : QString("Played %1; the ladder is %2.")
                                       .arg(games, model_->standings().stable() ? "stable" : "not stable yet"));
    }
    // Emitted in every case, after the table, buttons and status line are up to date.
    emit runEnded();
}

void LadderScreen::updateCommands() {
    const bool open = !path_.isEmpty(), busy = running();
    new_->setEnabled(!busy);
    open_->setEnabled(!busy);
    add_->setEnabled(open && !busy);
    // Play stays enabled during a run because it then serves as Stop; Back is enabled even while
    // games are being played.
    run_->setEnabled(open);
    run_->setText(busy ? "Stop" : "Play");
    back_->setEnabled(true);
}

}  // namespace zentrik::gui
