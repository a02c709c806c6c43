// The debugger panel under the 2D arena: a conditional breakpoint holds a
// sample battle where it first holds, with the line lit and the watches as
// the trace records them; stepping by statement, turn and click with their
// keys; values changed since the last stop; breakpoints set and cleared in
// the gutter; a guarded program opened only by its password; a cancel while
// the battle stands still. Whatever the debugger does, the battle's outputs
// stay those of the battle played without it.

#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <deque>
#include <functional>

#include "battle/battle_controller.h"
#include "battle/battle_screen.h"
#include "core/battle.h"
#include "core/battle_driver.h"
#include "data/game_files.h"
#include "debugger/debugger_panel.h"
#include "debugger/panel_debugger.h"
#include "debugger/program_listing.h"
#include "debugger/watch_list.h"
#include "ready_to_fight.h"
#include "replay/battle_from_card.h"
#include "screens/recorder_screen.h"
#include "screens/summary_screen.h"

using namespace zentrik;
using namespace zentrik::gui;
using namespace zentrik::gui::test;

namespace {

constexpr uint64_t kSeed = 11;
using Command = DebuggerPanel::Command;

// A 2D battle at full speed with a fixed seed and the debugger shown. The
// actions queued in `atStops` run one at each stop, inside it, as a player's
// would; a stop with none left continues.
struct DebuggedBattle : ReadyToFight {
    template <class Prepare>
    DebuggedBattle(Prepare prepare, const QStringList& programs, const QString& clicks)
        : ReadyToFight(prepare, programs, false, clicks) {
        window->battleScreen()->speedControl()->setValue(0);
        window->session().battle->random.reseed(kSeed);
        window->battleScreen()->debuggerButton()->click();
        // The panel's keys work in the active window, as the player's is.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QObject::connect(
            debugger(), &PanelDebugger::stoppedHere, window.get(),
            [this] {
                ++stops;
                if (atStops.empty()) return press(Command::Continue);
                const std::function<void()> action = atStops.front();
                atStops.pop_front();
                action();
                // An action that failed half-way leaves the battle standing: let it finish.
                if (debugger()->stopped()) debugger()->release();
            },
            Qt::QueuedConnection);
    }
    DebuggedBattle(const QStringList& programs, const QString& clicks)
        : DebuggedBattle([](GameDirectory&) {}, programs, clicks) {}

    DebuggerPanel& panel() const { return *window->battleScreen()->debugger(); }
    PanelDebugger* debugger() const { return window->battleController()->debugger(); }
    Battle& battle() const { return *window->session().battle; }
    void press(Command c) const { panel().button(c)->click(); }
    // A click on line `line`'s number in the gutter.
    void clickGutter(int line) const {
        ProgramListing* listing = panel().listing();
        // Scrolled into view first, as a player would.
        listing->setTextCursor(QTextCursor(listing->document()->findBlockByNumber(line - 1)));
        listing->ensureCursorVisible();
        const QPoint at = listing->gutterPoint(line);
        QWidget* gutter = listing->childAt(at);
        QVERIFY(gutter != nullptr);
        QTest::mouseClick(gutter, Qt::LeftButton, {}, gutter->mapFrom(listing, at));
    }
    void watch(const QString& word) const {
        panel().watchField()->setText(word);
        QTest::keyClick(panel().watchField(), Qt::Key_Return);
    }
    QList<int> breakpointLines() const {
        QList<int> lines;
        for (const Breakpoint& p : debugger()->session().breakpoints()) lines << p.line;
        return lines;
    }

    std::deque<std::function<void()>> atStops;
    int stops = 0;
};

// What a battle leaves behind once its summary is asked for: the narrative,
// the battle script and the trace.
struct Outputs {
    std::string narrative, script, trace;
    bool operator==(const Outputs&) const = default;
};

Outputs outputsOf(const Game& game) {
    game.window->battleScreen()->summaryButton()->click();
    const Battle& b = *game.window->session().battle;
    return {b.narrative, readFile(game.dir / "Last Battle Completed.r3d"), b.debugOutput.text};
}

// The trace's record of `line` at click `click`: the statement as the tank ran it.
QString tracedStatement(const std::string& trace, int click, int line) {
    static const QRegularExpression record(R"(^(\d+)\s+\d+\s+(\d+)\s+(.*)$)");
    for (const QString& text : QString::fromStdString(trace).split("\r\n")) {
        const QRegularExpressionMatch m = record.match(text);
        if (m.hasMatch() && m.captured(1).toInt() == click && m.captured(2).toInt() == line) return m.captured(3);
    }
    return {};
}

void copySamplePrograms(GameDirectory& dir) {
    for (const char* name : {"tactician.ai", "hunter.ai"})
        std::filesystem::copy_file(std::filesystem::path(ZENTRIK_BIN_DIR) / name, dir / name);
}

void writeSecret(GameDirectory& dir) {
    dir.writeProgram("secret", {"name Secret", "password open sesame", "top:", "turn left", "goto top"});
}

void writeCounter(GameDirectory& dir) {
    dir.writeProgram("counter", {"name Counter", "assign v1 0", "count:", "cmath v1 = ~v1 + 1", "turn left",
                                 "goto count", "; the end"});
}

}  // namespace

class DebuggerTest : public QObject {
    Q_OBJECT
private slots:
    // The tactician's "cmath v8 = #alive * 2" at line 26, held once its fuel drops below 2490.
    void aConditionalBreakpointHoldsWhereItHoldsAndChangesNothing() {
        Outputs plain;
        {
            DebuggedBattle game(copySamplePrograms, {"tactician", "hunter"}, "30");
            game.start();
            QCOMPARE(game.stops, 0);
            plain = outputsOf(game);
            QVERIFY(plain.script.size() > 1000);
            QVERIFY(plain.trace.size() > 1000);
        }
        DebuggedBattle game(copySamplePrograms, {"tactician", "hunter"}, "30");
        DebuggerPanel& panel = game.panel();
        game.atClick(1, [&] {
            game.debugger()->chooseUnit(1);
            panel.conditionField()->setText("#cur_fuel < 2490");
            game.clickGutter(26);
            game.watch("#alive");
        });
        int stopClick = 0;
        QString alive;
        game.atStops.push_back([&] {
            QCOMPARE(game.debugger()->pause()->reason, PauseReason::Breakpoint);
            QCOMPARE(panel.chosenUnit(), 1);
            QCOMPARE(panel.listing()->executingLine(), 26);
            QVERIFY(panel.status().startsWith("Breakpoint 1: click "));
            QVERIFY(panel.watchList()->value(kSystemSection, "#cur_fuel").toInt() < 2490);
            QCOMPARE(panel.watchList()->value(kTankSection, "fuel"),
                     panel.watchList()->value(kSystemSection, "#cur_fuel"));
            alive = panel.watchList()->value(kWatchesSection, "#alive");
            stopClick = game.battle().clickCount;  // as the click label and the trace count it
            game.press(Command::StepStatement);
        });
        game.atStops.push_back([&] {
            const DebugPause& at = *game.debugger()->pause();
            QCOMPARE(at.reason, PauseReason::Statement);
            QCOMPARE(panel.chosenUnit(), at.unit);
            QCOMPARE(panel.listing()->executingLine(), at.line);
            // The breakpoint goes, and the battle plays on to its end.
            game.debugger()->chooseUnit(1);
            game.clickGutter(26);
            QVERIFY(game.breakpointLines().isEmpty());
            game.press(Command::Continue);
        });
        game.start();
        QCOMPARE(game.stops, 2);
        QVERIFY(stopClick > 1);
        QCOMPARE(tracedStatement(game.battle().debugOutput.text, stopClick, 26), "cmath v8 = " + alive + " * 2");
        QCOMPARE(game.window->battleScreen()->clickLabel(), QString("Click:  30"));
        QCOMPARE(panel.status(), QString("The battle is over"));
        QVERIFY(outputsOf(game) == plain);
    }

    // Pause at click 1, then a click, a turn and a statement at a time, each with its key.
    void theKeysStepByClickTurnAndStatement() {
        DebuggedBattle game(writeCounter, {"counter", "sitter"}, "6");
        DebuggerPanel& panel = game.panel();
        QWidget* window = game.window.get();
        game.atClick(1, [&] { QTest::keyClick(window, Qt::Key_F6); });
        QStringList statuses;
        const auto stepWith = [&](Qt::Key key) {
            return [&, key] {
                statuses << panel.status();
                QTest::keyClick(window, key);
            };
        };
        game.atStops = {stepWith(Qt::Key_F8), stepWith(Qt::Key_F10), stepWith(Qt::Key_F11), stepWith(Qt::Key_F5)};
        bool countChanged = false;
        game.atStops.insert(game.atStops.begin() + 1, [&] {
            // A whole click later the counter has counted once more.
            countChanged = panel.watchList()->changed(kVariablesSection, "~v1");
            statuses << panel.status();
            QTest::keyClick(window, Qt::Key_F10);
        });
        game.atStops.erase(game.atStops.begin() + 2);
        game.start();
        QCOMPARE(statuses.size(), 4);
        // Each stop names where the battle stands as the click label counts it: the
        // click of the stop before is never named again for the next.
        QVERIFY2(statuses[0].startsWith("Stopped: click 1, #01 Counter line "), qPrintable(statuses[0]));
        QCOMPARE(statuses[1], QString("Before click 2: every tank has had its turn"));
        QCOMPARE(statuses[2], QString("End of #01 Counter's turn, click 2"));
        QVERIFY2(statuses[3].startsWith("Stopped: click 2, #02 Sitter line "), qPrintable(statuses[3]));
        QVERIFY(countChanged);
        QCOMPARE(game.stops, 4);
        QCOMPARE(game.battle().clickCount, 6);
    }

    void breakpointsAreSetAndClearedInTheGutter_data() {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QString>("message");
        QTest::newRow("a statement") << "" << 5 << QList<int>{5} << "";
        QTest::newRow("a label is a statement") << "" << 3 << QList<int>{3} << "";
        QTest::newRow("with a condition") << "~v1 > 2" << 4 << QList<int>{4} << "";
        QTest::newRow("not a condition") << "v1 is big" << 4 << QList<int>{}
                                         << "\"v1 is big\" is not a condition. A condition is VALUE OP VALUE, e.g. "
                                            "#cur_fuel < 100 or ~v3 = 2.";
        QTest::newRow("nothing after it")
            << "" << 7 << QList<int>{} << "No statement follows line 7: a breakpoint there would never stop.";
    }
    void breakpointsAreSetAndClearedInTheGutter() {
        QFETCH(QString, condition);
        QFETCH(int, clicked);
        QFETCH(QList<int>, lines);
        QFETCH(QString, message);
        DebuggedBattle game(writeCounter, {"counter", "sitter"}, "3");
        DebuggerPanel& panel = game.panel();
        game.atClick(1, [&] { game.press(Command::Pause); });
        game.atStops.push_back([&] {
            panel.chooseUnit(1);
            panel.conditionField()->setText(condition);
            game.clickGutter(clicked);
            QCOMPARE(game.breakpointLines(), lines);
            QCOMPARE(panel.message(), message);
            if (!condition.isEmpty() && !lines.isEmpty())
                QCOMPARE(QString::fromStdString(game.debugger()->session().breakpoints().front().condition->text()),
                         condition);
            // A second click clears what the first set.
            game.clickGutter(clicked);
            QVERIFY(game.breakpointLines().isEmpty());
            game.press(Command::Continue);
        });
        game.start();
        QCOMPARE(game.stops, 1);
    }

    void aGuardedProgramOpensOnlyToItsPassword() {
        DebuggedBattle game(writeSecret, {"secret", "sitter"}, "3");
        DebuggerPanel& panel = game.panel();
        game.atClick(1, [&] { game.press(Command::Pause); });
        game.atStops.push_back([&] {
            panel.chooseUnit(1);
            game.debugger()->chooseUnit(1);
            QVERIFY(!panel.programShown());
            QVERIFY(!panel.watchList()->shows(kTankSection, "fuel"));
            game.debugger()->toggleBreakpoint(4);
            QVERIFY(game.breakpointLines().isEmpty());
            game.dialogs.lines = {QString("Open Sesame")};
            panel.passwordButton()->click();
            QCOMPARE(game.dialogs.prompts.last(), "This Tank is password protected.. Enter Password to continue:");
            QCOMPARE(game.dialogs.messages.last(), "Security and file passwords do not match.");
            QVERIFY(!panel.programShown());
            game.dialogs.lines = {QString("open sesame")};
            panel.passwordButton()->click();
            QVERIFY(panel.programShown());
            QVERIFY(!panel.listing()->toPlainText().contains("sesame"));
            QVERIFY(panel.watchList()->shows(kTankSection, "fuel"));
            game.clickGutter(4);
            QCOMPARE(game.breakpointLines(), QList<int>{4});
            game.press(Command::Continue);
        });
        game.start();
        // The breakpoint holds the battle at "turn left" in clicks 2 and 3.
        QCOMPARE(game.stops, 3);
    }

    // While locked, a guarded tank's stop says nothing of its line; its password
    // opens it for the battle under way, and the next battle asks again.
    void aPasswordOpensAGuardedProgramForOneBattleOnly() {
        DebuggedBattle game(writeSecret, {"secret", "sitter"}, "3");
        DebuggerPanel& panel = game.panel();
        game.atClick(1, [&] { game.press(Command::Pause); });
        QStringList locked, opened;
        game.atStops.push_back([&] {
            QCOMPARE(game.debugger()->pause()->unit, 1);
            locked << panel.status();
            game.dialogs.lines = {QString("open sesame")};
            panel.passwordButton()->click();
            QVERIFY(panel.programShown());
            opened << panel.status();
            game.press(Command::Continue);
        });
        game.start();
        game.window->battleScreen()->summaryButton()->click();
        QTest::mouseClick(game.window->summaryScreen()->backButton(), Qt::LeftButton);
        game.atStops.push_back([&] {
            locked << panel.status();
            QVERIFY(!panel.programShown());
            QVERIFY(!panel.watchList()->shows(kTankSection, "fuel"));
            game.press(Command::Continue);
        });
        game.start();
        QCOMPARE(game.stops, 2);
        QCOMPARE(locked, QStringList(2, "Stopped: click 1, #01 Secret (password protected)"));
        QCOMPARE(opened, QStringList{"Stopped: click 1, #01 Secret line 5"});
    }

    // Once the battle is over the values pane says so and keeps each tank's last values.
    void theLastValuesStayWhenTheBattleIsOver() {
        DebuggedBattle game(writeCounter, {"counter", "sitter"}, "4");
        DebuggerPanel& panel = game.panel();
        game.start();
        QCOMPARE(game.stops, 0);
        QCOMPARE(panel.status(), QString("The battle is over"));
        QVERIFY(!panel.button(Command::Pause)->isEnabled());
        for (int unit : {1, 2}) {
            game.debugger()->chooseUnit(unit);
            QVERIFY(panel.programShown());
            QCOMPARE(panel.watchList()->note(), QString("The battle is over: its last values"));
            QCOMPARE(panel.watchList()->value(kTankSection, "fuel"), QString::number(game.battle().unit(unit).fuel));
        }
        game.debugger()->chooseUnit(1);
        QCOMPARE(panel.watchList()->value(kVariablesSection, "~v1"), QString("4"));
    }

    void aCancelWhileStandingStillEndsTheBattle() {
        DebuggedBattle game({"runner", "sitter"}, "8");
        game.atClick(2, [&] { game.press(Command::Pause); });
        game.atStops.push_back([&] { game.window->battleScreen()->cancelButton()->click(); });
        game.start();
        QCOMPARE(game.stops, 1);
        QCOMPARE(game.battle().clickCount, 3);
        QVERIFY(game.window->battleScreen()->summaryButton()->isVisible());
        QVERIFY(game.battle().narrative.find("Battle Terminated by User!") != std::string::npos);
    }

    // A battle set up for 3D, played again in 2D to the end of click 5: it stands
    // there with every tank where the battle had it then, and ends as it did.
    void debuggingFromAClickStandsStillAtItsEnd() {
        const auto positions = [](const Battle& b) {
            QList<QPoint> at;
            for (int unit = 1; unit <= b.unitCount; ++unit)
                at << QPoint(b.units[static_cast<std::size_t>(unit)].x, b.units[static_cast<std::size_t>(unit)].y);
            return at;
        };
        QList<QPoint> plainAtFive;
        Outputs plain;
        {
            DebuggedBattle game({"runner", "sitter"}, "8");
            game.atClick(5, [&] { plainAtFive = positions(game.battle()); });
            game.start();
            plain = outputsOf(game);
        }
        ReadyToFight game({"runner", "sitter"}, true, "8");
        BattleController& controller = *game.window->battleController();
        DebuggerPanel& panel = *game.window->battleScreen()->debugger();
        QString status;
        QList<QPoint> atStop;
        QObject::connect(
            controller.debugger(), &PanelDebugger::stoppedHere, game.window.get(),
            [&] {
                status = panel.status();
                atStop = positions(*game.window->session().battle);
                QVERIFY(game.window->battleScreen()->debuggerShown());
                panel.button(Command::Continue)->click();
            },
            Qt::QueuedConnection);
        QSignalSpy played(&controller, &BattleController::played);
        QVERIFY(controller.debugFrom(game.window->session().battleSetup(true), Random(kSeed), 5));
        waitForBattle(*game.window);
        QCOMPARE(played.count(), 1);
        QCOMPARE(played.at(0).at(0).value<StartOutcome>(), StartOutcome::Completed);
        QCOMPARE(status, QString("Before click 5: every tank has had its turn"));
        QCOMPARE(atStop, plainAtFive);
        QVERIFY(outputsOf(game) == plain);
    }

    // A 3D battle leaves its card beside its script; the game opened on that
    // card stands still at the end of click 4 with the debugger shown, and a
    // card that cannot be played is named and nothing is played.
    void debuggingFromACardStandsStillAtItsClick() {
        ReadyToFight game({"runner", "sitter"}, true, "8");
        game.start();
        const std::filesystem::path card = game.dir.path() / "3DBattle.card.json";
        QVERIFY(std::filesystem::exists(card));

        QVERIFY(!game.window->debugFromCard(game.dir.path() / "none.card.json", 4));
        QVERIFY(!game.dialogs.messages.isEmpty() && game.dialogs.messages.last().contains("none.card.json"));
        QVERIFY(!game.window->battleController()->running());

        BattleController& controller = *game.window->battleController();
        QString status;
        QObject::connect(
            controller.debugger(), &PanelDebugger::stoppedHere, game.window.get(),
            [&] {
                status = game.window->battleScreen()->debugger()->status();
                QVERIFY(game.window->battleScreen()->debuggerShown());
                game.window->battleScreen()->debugger()->button(Command::Continue)->click();
            },
            Qt::QueuedConnection);
        QVERIFY(game.window->debugFromCard(card, 4));
        waitForBattle(*game.window);
        QCOMPARE(status, QString("Before click 4: every tank has had its turn"));

        // The recorder's "Debug from click N" on the last battle's recording asks for the click.
        status.clear();
        game.window->openRecorder();
        RecorderScreen& recorder = *game.window->recorderScreen();
        recorder.select("Last Battle Completed.r3d");
        game.dialogs.lines = {QString("6")};
        QTest::mouseClick(recorder.debugButton(), Qt::LeftButton);
        waitForBattle(*game.window);
        QCOMPARE(status, QString("Before click 6: every tank has had its turn"));
    }

    // Every battle of the game can be played again from its card: one whose
    // program reseeds from the clock ("generate random"), and every battle
    // after it, which starts with a generator of its own.
    void everyBattlePlaysAgainFromItsCard() {
        ReadyToFight game(
            [](GameDirectory& dir) {
                dir.writeProgram("dicer", {"name Dicer", "top:", "generate random", "if random is 1 then turn left",
                                           "if random is 2 then turn right", "move forward", "goto top"});
            },
            {"dicer", "runner"}, true, "30");
        const std::filesystem::path card = game.dir.path() / "3DBattle.card.json";
        const auto playedAgain = [&] {
            const Loaded<GameFiles> files = readGameFiles(game.dir.path());
            const Loaded<BattleFromCard> fromCard = battleFromCard(card, *files);
            if (!fromCard) return fromCard.error().text();
            Host host;
            Battle again(files->blob.params, host, game.dir.path(), fromCard->setup, fromCard->seed);
            again.random = fromCard->random();
            again.scriptPath = game.dir.path() / "again.dat";
            if (startBattle(again) != StartOutcome::Completed) return std::string("not completed");
            return readFile(game.dir.path() / "again.dat") == readFile(game.dir.path() / "3DBattle.dat")
                       ? std::string()
                       : std::string("another battle");
        };
        QObject::connect(
            game.window->battleController()->debugger(), &PanelDebugger::stoppedHere, game.window.get(),
            [&] { game.window->battleScreen()->debugger()->button(Command::Continue)->click(); }, Qt::QueuedConnection);
        std::string seeds;
        for (int battle = 1; battle <= 3; ++battle) {
            game.window->startBattle();
            waitForBattle(*game.window);
            const std::string text = readFile(card);
            QVERIFY2(text.find("\"reseededFromClock\": true") != std::string::npos, text.c_str());
            QCOMPARE(QString::fromStdString(playedAgain()), QString());
            const std::size_t at = text.find("\"seed\": ");
            QVERIFY(seeds.find(text.substr(at, text.find(',', at) - at)) == std::string::npos);  // a fresh seed
            seeds += text.substr(at, text.find(',', at) - at);
            QVERIFY(game.window->debugFromCard(card, 4));
            waitForBattle(*game.window);
        }
    }

    void theDebuggerIsFor2DBattles() {
        ReadyToFight game({"runner", "sitter"}, true, "2");
        BattleScreen& screen = *game.window->battleScreen();
        QVERIFY(!screen.debuggerShown());
        game.start();
        QVERIFY(!screen.debuggerButton()->isEnabled());
        QVERIFY(!screen.debuggerShown());
        QVERIFY(game.window->session().battle->debugger == nullptr);
    }
};

QTEST_MAIN(DebuggerTest)
#include "debugger_test.moc"
