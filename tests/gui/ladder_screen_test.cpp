// The Ladder screen, as a player uses it: reached from the battle setup, a
// ladder made or opened, programs added, games played on a thread of their
// own while the screen stays live, a run stopped and resumed, and the
// table's columns explained as the command line explains them.

#include <QChart>
#include <QHeaderView>
#include <QLegend>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <set>

#include "gui_fixture.h"
#include "ladder/ladder_screen.h"
#include "ladder/ladder_table_model.h"
#include "ladder/rating_plot.h"
#include "ladder_run.h"
#include "ladder_store.h"
#include "screens/title_screen.h"
#include "setup/setup_screen.h"
#include "widgets/image_button.h"

using namespace zentrik;
using namespace zentrik::gui;
using namespace zentrik::gui::test;

namespace {

// Two minutes is the longest any test waits for a run to end or for progress to show.
constexpr int kRunWaitMs = 120000;

// The game on its Ladder screen, with a ladder of short battles between
// the fixture's two programs and a third that only waits.
struct OnLadder : Game {
    // The Game base has already started the window on its own directory. This constructor walks
    // from the title screen to setup and picks the ladder scenario. The waiter program, a bare
    // loop, is written afterwards, and the ladder tests only reach it when they add it by path.
    OnLadder() {
        QTest::mouseClick(window->titleScreen()->setupButton(), Qt::LeftButton);
        window->setupScreen()->scenarioButton("ladder")->click();
        screen = window->ladderScreen();
        dir.writeProgram("waiter", {"name Waiter", "l:", "goto l"});
    }
    // Made as `zentrik-cli ladder init --set clickLimit=40` makes it.
    QString makeShortLadder() {
        // The ladder is built with the command line's own setup code, group size 2 and clickLimit
        // 40. When that setup fails, an empty path is returned, and opening it then fails in the
        // test.
        const QString path = QString::fromStdString((dir / "short.db").string());
        int status = 0;
        const std::optional<store::LadderSetup> setup =
            cli::ladderSetup(dir.path(), {{"clickLimit", "40"}}, {}, 2, status);
        if (!setup) return {};
        store::LadderStore::create(path.toStdString(), *setup);
        return path;
    }
    QStringList programs(std::initializer_list<const char*> names) const {
        QStringList files;
        // Names become full paths of .ai files in the game's directory, the form addPrograms
        // takes.
        for (const char* n : names) files << QString::fromStdString((dir / (std::string(n) + ".ai")).string());
        return files;
    }
    int finishedGames() const {
        // The store is opened afresh on every call, so the count reflects what the run has written
        // so far.
        return static_cast<int>(store::LadderStore::open(screen->ladderPath().toStdString()).finishedRecords().size());
    }
    bool playAndWait(int games) {
        // The spy is created before the run starts so a runEnded emitted quickly is not missed.
        // The result is false when the screen refuses to start or the run does not end within the
        // wait.
        QSignalSpy ended(screen, &LadderScreen::runEnded);
        screen->gamesField()->setValue(games);
        if (!screen->startRun()) return false;
        return ended.wait(kRunWaitMs);
    }
    LadderScreen* screen = nullptr;
};

}  // namespace

class LadderScreenTest : public QObject {
    Q_OBJECT
private slots:
    void isReachedFromTheSetupAndGoesBack() {
        OnLadder game;
        QVERIFY(game.started);
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Ladder);
        QVERIFY(!game.screen->runButton()->isEnabled());  // nothing to play before a ladder is open
        QTest::mouseClick(game.screen->backButton(), Qt::LeftButton);
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Setup);
    }

    void explainsEveryColumnAsTheCommandLineDoes() {
        OnLadder game;
        const QAbstractItemModel* model = game.screen->table()->model();
        // Header titles and tooltips come from standingsColumns in the same order, so the screen
        // and the command line share one description per column.
        QCOMPARE(model->columnCount(), static_cast<int>(standingsColumns().size()));
        for (int c = 0; c < model->columnCount(); ++c) {
            const ColumnHelp& help = standingsColumns()[static_cast<std::size_t>(c)];
            QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(help.column.data(), int(help.column.size())));
            QCOMPARE(model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(),
                     QString::fromUtf8(help.meaning.data(), int(help.meaning.size())));
        }
    }

    void makesALadderForTheProgramDirectory() {
        OnLadder game;
        const QString path = QString::fromStdString((game.dir / "new.db").string());
        QVERIFY(game.screen->createLadder(path));
        QCOMPARE(game.screen->ladderPath(), path);
        const store::LadderSetup setup = store::LadderStore::open(path.toStdString()).setup();
        QCOMPARE(setup.home, game.dir.path().string());
        // The new ladder records the program directory as home, groups of 2 and a single map.
        QCOMPARE(setup.group, 2);
        QCOMPARE(setup.maps.size(), std::size_t(1));
        // A second ladder never overwrites the first.
        QVERIFY(!game.screen->createLadder(path));
        QVERIFY(!game.screen->statusText().isEmpty());
        // A name typed without the ending gets it.
        QVERIFY(game.screen->createLadder(QString::fromStdString((game.dir / "typed").string())));
        QCOMPARE(game.screen->ladderPath(), QString::fromStdString((game.dir / "typed.db").string()));
        QVERIFY(std::filesystem::exists(game.dir / "typed.db"));
        QVERIFY(!std::filesystem::exists(game.dir / "typed"));
    }

    // Before any ladder is open every column's title shows in full.
    void anEmptyTableShowsEveryTitleInFull() {
        OnLadder game;
        QHeaderView* header = game.screen->table()->horizontalHeader();
        for (int c = 0; c < header->count(); ++c)
            QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                     qPrintable(header->model()->headerData(c, Qt::Horizontal).toString()));
    }

    // Many programs: each line its own colour and dash and its name in the legend;
    // the line pointed at stands out.
    void everyRatingLineIsToldApartAndNamed() {
        RatingPlot plot;
        std::vector<store::RatingPoint> history;
        std::map<int, std::string> names;
        constexpr int kPrograms = 15;
        for (int id = 1; id <= kPrograms; ++id) {
            names[id] = "program" + std::to_string(id);
            for (int game = 1; game <= 4; ++game) {
                store::RatingPoint p;
                p.program = id;
                // Game numbers interleave the programs: program 3's second game is (2 - 1) * 15 +
                // 3 = 18. Each rating falls by one per game, so lines stay distinct.
                p.game = (game - 1) * kPrograms + id;
                p.rating.mu = 25 + id * 0.3 - game;
                history.push_back(p);
            }
        }
        plot.setHistory(history, names);
        QCOMPARE(plot.lineCount(), kPrograms);
        QChart* chart = plot.chart();
        QVERIFY(chart->legend()->isVisible());
        QCOMPARE(chart->legend()->markers().size(), kPrograms);
        std::set<std::pair<QRgb, int>> looks;
        for (QAbstractSeries* s : chart->series()) {
            const QPen pen = static_cast<QLineSeries*>(s)->pen();
            looks.insert({pen.color().rgb(), int(pen.style())});
        }
        // Fifteen different pairs of colour and pen style mean no two lines look alike.
        QCOMPARE(int(looks.size()), kPrograms);
        auto* third = static_cast<QLineSeries*>(chart->series()[2]);
        // Hovering the third series widens only its pen past 3. Leaving it brings every pen back
        // under 3.
        emit third->hovered(QPointF(), true);
        for (QAbstractSeries* s : chart->series()) {
            const QPen pen = static_cast<QLineSeries*>(s)->pen();
            QCOMPARE(pen.widthF() > 3, s == third);
        }
        emit third->hovered(QPointF(), false);
        for (QAbstractSeries* s : chart->series()) QVERIFY(static_cast<QLineSeries*>(s)->pen().widthF() < 3);
    }

    void playsGamesAndShowsTheTableAndTheRatingLines() {
        OnLadder game;
        QVERIFY(game.screen->openLadder(game.makeShortLadder()));
        QVERIFY(game.screen->addPrograms(game.programs({"runner", "sitter", "waiter"})));
        QCOMPARE(game.screen->tableModel()->rowCount(), 3);
        QCOMPARE(game.screen->plot()->lineCount(), 0);
        QVERIFY(game.playAndWait(6));
        QCOMPARE(game.finishedGames(), 6);
        QCOMPARE(game.screen->progress()->value(), 6);
        QVERIFY2(game.screen->statusText().startsWith("Played 6 games"), qPrintable(game.screen->statusText()));
        int games = 0;
        for (const StandingsRow& r : game.screen->tableModel()->standings().rows) games += r.record.battles;
        // Each of the 6 games counts as a battle for each of its two programs, giving 12.
        QCOMPARE(games, 12);  // two programs a game
        // After play every program has a rating line, three in all, where before there were none.
        QCOMPARE(game.screen->plot()->lineCount(), 3);
        QVERIFY(!game.screen->running());
        QCOMPARE(game.screen->runButton()->text(), QString("Play"));
    }

    void aStoppedRunKeepsItsFinishedGamesAndResumes() {
        OnLadder game;
        QVERIFY(game.screen->openLadder(game.makeShortLadder()));
        QVERIFY(game.screen->addPrograms(game.programs({"runner", "sitter", "waiter"})));
        QSignalSpy ended(game.screen, &LadderScreen::runEnded);
        // A count of 0 plays until the standings are stable, far longer than the test waits.
        game.screen->gamesField()->setValue(0);  // until stable: far more games than the test waits for
        QVERIFY(game.screen->startRun());
        QCOMPARE(game.screen->runButton()->text(), QString("Stop"));
        // The screen answers while the games are played.
        QTRY_VERIFY_WITH_TIMEOUT(game.screen->progress()->value() >= 1, kRunWaitMs);
        // While running, the run button reads Stop, so clicking it stops the run.
        QTest::mouseClick(game.screen->runButton(), Qt::LeftButton);
        QVERIFY(ended.wait(kRunWaitMs));
        QVERIFY2(game.screen->statusText().startsWith("Stopped"), qPrintable(game.screen->statusText()));
        const int kept = game.finishedGames();
        QVERIFY(kept >= 1);
        // The stopped run ended before the standings became stable.
        QVERIFY(!game.screen->tableModel()->standings().stable());
        // The next run goes on from there: nothing is played twice.
        QVERIFY(game.playAndWait(2));
        // Exactly two more finished games show that the resumed run keeps the earlier ones and
        // replays none of them.
        QCOMPARE(game.finishedGames(), kept + 2);
    }

    void showsWhySomethingCannotBeDone_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        // The empty message matches any status, so this row only needs some non-empty status after
        // the failed open.
        QTest::newRow("not a ladder file") << "open" << "";
        QTest::newRow("a broken program") << "add" << "A.I. File corruption detected or file not found: ";
        QTest::newRow("too few programs") << "play" << "The ladder needs at least 2 programs to play.";
        QTest::newRow("a changed map") << "changed" << "has changed since the ladder was made";
    }
    void showsWhySomethingCannotBeDone() {
        QFETCH(QString, what);
        QFETCH(QString, message);
        OnLadder game;
        // A ladder is made in every row; the "open" row simply never uses it.
        const QString ladder = game.makeShortLadder();
        if (what == "open") {
            writeFile(game.dir / "junk.db", "this is no ladder\n");
            QVERIFY(!game.screen->openLadder(QString::fromStdString((game.dir / "junk.db").string())));
            QVERIFY(game.screen->ladderPath().isEmpty());
        } else {
            QVERIFY(game.screen->openLadder(ladder));
            // Only one program is added, which leaves the "play" row one short of the two a game
            // needs.
            QVERIFY(game.screen->addPrograms(game.programs({"runner"})));
        }
        if (what == "add") {
            writeFile(game.dir / "broken.ai", "no program here");
            QVERIFY(!game.screen->addPrograms(game.programs({"broken"})));
        }
        if (what == "play") QVERIFY(!game.screen->startRun());
        if (what == "changed") {
            QVERIFY(game.screen->addPrograms(game.programs({"sitter"})));
            const store::LadderSetup setup = store::LadderStore::open(ladder.toStdString()).setup();
            // Appending CR LF to the ladder's first map file changes its content, and startRun
            // then refuses to play.
            writeFile(game.dir / setup.maps.front().file, readFile(game.dir / setup.maps.front().file) + "\r\n");
            QVERIFY(!game.screen->startRun());
        }
        QVERIFY(!game.screen->running());
        QVERIFY(!game.screen->statusText().isEmpty());
        QVERIFY2(game.screen->statusText().contains(message), qPrintable(game.screen->statusText()));
    }
};

QTEST_MAIN(LadderScreenTest)
#include "ladder_screen_test.moc"
