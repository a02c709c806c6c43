// Battles started from the setup screen: in 2D and in 3D to their summary,
// refused, cancelled, ended with Escape, stopped by a bad map; the debug
// output, the password prompt and the printouts.

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "battle/battle_controller.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battle_window_3d.h"
#include "gui_fixture.h"
#include "ready_to_fight.h"
#include "screens/summary_screen.h"
#include "screens/text_screen.h"
#include "screens/title_screen.h"
#include "setup/setting_controls.h"
#include "setup/setup_screen.h"
#include "shell/game_session.h"
#include "sound/music_player.h"
#include "widgets/image_button.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

class BattleTest : public QObject {
    Q_OBJECT
private slots:
    void a2DBattleEndsWithTheSummaryButton() {
        ReadyToFight game({"runner", "sitter"}, false);
        MainWindow& w = *game.window;
        int clicksSeen = 0;
        // Runs at each click: the battle screen stays current and the window title shows the
        // click.
        QObject::connect(w.battleController(), &BattleController::clickEnded, [&](int) {
            ++clicksSeen;
            QCOMPARE(w.currentScreen(), MainWindow::Screen::Battle);
            QVERIFY(w.windowTitle().startsWith("Zentrik (Click: "));
        });
        game.start();
        // With no click limit given, this battle ends after 8 clicks.
        QCOMPARE(clicksSeen, 8);
        QPushButton* summary = w.battleScreen()->summaryButton();
        QVERIFY(summary->isVisible());
        QCOMPARE(summary->text(), QString("Battle complete, click here to see summary"));
        QCOMPARE(w.battleScreen()->clickLabel(), QString("Click:  8"));
        summary->click();
        QCOMPARE(w.currentScreen(), MainWindow::Screen::Summary);
        QCOMPARE(w.windowTitle(), QString("Zentrik (Ostrel)"));
        QVERIFY(w.summaryScreen()->text().contains("Battle Results:"));
        QVERIFY(w.summaryScreen()->text().contains("Zentrik (Quorvane) - Battle results and narrative:"));
        QCOMPARE(w.summaryScreen()->resultLabel(1), QString("#01 Runner 0"));
        QVERIFY(w.summaryScreen()->resultLabelShown(2));
        // With two units, the third result label stays hidden.
        QVERIFY(!w.summaryScreen()->resultLabelShown(3));
        QVERIFY(std::filesystem::exists(game.dir / "Last Battle Completed.r3d"));
        // The picture is cleared for the next battle.
        QCOMPARE(w.battleScreen()->view()->picture().pixelColor(300, 300), QColor(18, 24, 30));
    }

    void a3DBattleGoesStraightToTheSummary() {
        ReadyToFight game({"runner", "sitter"}, true, "3");
        MainWindow& w = *game.window;
        QStringList progress;
        QObject::connect(w.battleWindow3D(), &BattleWindow3D::progressShown, [&](const QString& text) {
            progress << text;
            QVERIFY(w.battleWindow3D()->isVisible());
        });
        game.start();
        // The 3D window shows its loading steps and then the count of each click, 0 to 3.
        QCOMPARE(progress, (QStringList{"", "Looking at settings...", "Loading Arena...", "Loading A.I. Files...", "0",
                                        "1", "2", "3"}));
        // The 3D window hides itself, and the summary opens straight away.
        QVERIFY(!w.battleWindow3D()->isVisible());
        QCOMPARE(w.currentScreen(), MainWindow::Screen::Summary);
        QVERIFY(w.summaryScreen()->text().contains("Battle Results:"));
        QVERIFY(std::filesystem::exists(game.dir / "Last Battle Completed.r3d"));
    }

    void aRunOfSeveralBattlesFightsThemInTurn_data() {
        QTest::addColumn<int>("cancelInBattle");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("table");
        // Three battles of 3 clicks each give 9 titles.
        QTest::newRow("the whole run") << 0 << 9 << "Multiple battle results: 3 battles";
        // The cancelled battle's scores stay out of the run's table.
        QTest::newRow("cancelled in the second") << 2 << 5 << "Multiple battle results: 1 battle";
    }
    void aRunOfSeveralBattlesFightsThemInTurn() {
        QFETCH(int, cancelInBattle);
        QFETCH(int, clicks);
        QFETCH(QString, table);
        ReadyToFight game({"runner", "sitter"}, false, "3");
        QLineEdit* battles = game.setup->field(&zentrik::BattleSettings::battlesRequested)->edit();
        battles->setText("3");
        emit battles->textEdited("3");
        MainWindow& w = *game.window;
        QStringList titles;
        QObject::connect(w.battleController(), &BattleController::clickEnded, [&](int click) {
            titles << w.windowTitle();
            // Titles are counted across battles. For cancelInBattle 2, the test 3 * 2 - 1 = 5 is
            // met at click 2 of battle 2. For 0 the target is -1 and is never met.
            if (click == 2 && titles.size() == 3 * cancelInBattle - 1) w.battleScreen()->cancelButton()->click();
        });
        game.start();
        QCOMPARE(titles.size(), clicks);
        // In both rows, index 4 is the second click of battle 2.
        QCOMPARE(titles.at(4), QString("Zentrik (Click:  2     ) Battle: 2 of 3"));
        w.battleScreen()->summaryButton()->click();
        QVERIFY(w.summaryScreen()->text().contains("Battle Results:"));
        QVERIFY(w.summaryScreen()->text().contains(table));
    }

    void theSpeedControlPacesOnlyThe2DPicture_data() {
        QTest::addColumn<bool>("mode3D");
        QTest::addColumn<int>("hold");
        // At speed 10, each 2D click is held 120, while a 3D battle holds 0.
        QTest::newRow("2D") << false << 120;
        QTest::newRow("3D") << true << 0;
    }
    void theSpeedControlPacesOnlyThe2DPicture() {
        QFETCH(bool, mode3D);
        QFETCH(int, hold);
        ReadyToFight game({"runner", "sitter"}, mode3D, "2");
        game.window->battleScreen()->speedControl()->setValue(10);
        int seen = -1;
        game.atClick(1, [&] { seen = game.window->battleController()->clickHold(); });
        game.start();
        QCOMPARE(seen, hold);
    }

    void theNextBattleStartsWithoutTheLastOnesCount() {
        ReadyToFight game({"runner", "sitter"}, false, "5");
        MainWindow& w = *game.window;
        game.start();
        w.battleScreen()->summaryButton()->click();
        QTest::mouseClick(w.summaryScreen()->backButton(), Qt::LeftButton);
        QString shownAtStart;
        // The label is read when the second battle's screen is wanted, before any of its clicks
        // run.
        QObject::connect(w.battleController(), &BattleController::battleScreenWanted,
                         [&] { shownAtStart = w.battleScreen()->clickLabel(); });
        game.start();
        QCOMPARE(shownAtStart, QString("Click:  0"));
        QCOMPARE(w.battleScreen()->clickLabel(), QString("Click:  5"));
    }

    void the3DBattleWindowFitsTheWorkArea() {
        Game game;
        BattleWindow3D& window = *game.window->battleWindow3D();
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        // The longest progress text is checked along with two shorter ones.
        for (const QString& progress : {QString("Loading A.I. Files..."), QString("Looking at settings..."), QString("20000")}) {
            window.showWithProgress(progress);
            // Processing events lets the new geometry and layout take effect before measuring.
            QCoreApplication::processEvents();
            QCOMPARE(window.geometry(), work);
            const QLabel& label = *window.progressLabel();
            QVERIFY(label.fontMetrics().horizontalAdvance(progress) <= label.width());
            // The cancel picture sits whole in the lower right corner.
            const QRect cancel(window.cancelButton()->mapTo(&window, QPoint(0, 0)), window.cancelButton()->size());
            QVERIFY(window.rect().contains(cancel));
            QVERIFY(cancel.left() > window.width() / 2 && cancel.top() > window.height() / 2);
        }
        window.hide();
    }

    void aLongStatementNeverLaysTheBattleScreenOutAgain() {
        const std::string label = "a_label_far_too_long_to_fit_beside_the_arena_in_the_debug_panel_of_the_battle_screen:";
        // The program loops from its final goto back to the long label; substr drops the label's
        // trailing colon.
        ReadyToFight game([&](GameDirectory& dir) { dir.writeProgram("talker", {"name Talker", "debug on", label, "turn left", "goto " + label.substr(0, label.size() - 1)}); },
                          {"talker", "sitter"}, false, "4");
        // Turning debug on brings up the debug panel that shows the Routine value.
        game.setup->switchBox(&zentrik::BattleSettings::debugOn)->click();
        BattleScreen& screen = *game.window->battleScreen();
        struct ResizeCount : QObject {
            int resizes = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Resize) ++resizes;
                return false;
            }
        } count;
        // The filter goes in at click 1, after the first layout, so only resizes during the fight
        // are counted.
        game.atClick(1, [&] { screen.view()->installEventFilter(&count); });
        game.start();
        QCOMPARE(count.resizes, 0);
        QCOMPARE(screen.debugValue("Routine"), QString::fromStdString(label));
        // debugValue keeps the whole label, while the shown text is cut and ends in an ellipsis
        // (U+2026).
        QVERIFY(screen.debugValueShown("Routine").endsWith(QChar(0x2026)));
    }

    void theViewerIsStartedOnTheBattleScript() {
        ReadyToFight game(
            [](GameDirectory& dir) {
                // A stand-in viewer that notes what it was given.
                writeFile(dir / "zentq3d", "#!/bin/sh\necho \"$1\" > viewer-was-given.txt\n");
                // owner_all includes execute permission, so the script can be run.
                std::filesystem::permissions(dir / "zentq3d", std::filesystem::perms::owner_all);
            },
            {"runner", "sitter"}, true, "2");
        game.start();
        QTRY_VERIFY(std::filesystem::exists(game.dir / "viewer-was-given.txt"));
        // The viewer must be given the path of 3DBattle.dat in the game directory.
        QTRY_COMPARE(QString::fromStdString(readFile(game.dir / "viewer-was-given.txt")).trimmed(),
                     QString::fromStdString((game.dir / "3DBattle.dat").string()));
    }

    void theMusicStartsAgainAtTheNextClickAfterItsEnd_data() {
        QTest::addColumn<bool>("paused");
        QTest::newRow("music on") << false;
        QTest::newRow("music paused") << true;
    }
    void theMusicStartsAgainAtTheNextClickAfterItsEnd() {
        QFETCH(bool, paused);
        ReadyToFight game({"runner", "sitter"}, false, "4");
        MainWindow& w = *game.window;
        QString playing;
        game.atClick(1, [&] {
            QCOMPARE(w.music()->openFile(), QString());  // the setup screen stopped it
            if (paused) w.battleScreen()->musicButton()->click();
            // Emitting ended stands for the music track reaching its end.
            emit w.music()->ended();
        });
        game.atClick(3, [&] { playing = w.music()->openFile(); });
        game.start();
        // By click 3 the track has been opened again, unless music was paused.
        QCOMPARE(playing, paused ? QString() : QString("hades.mid"));
    }

    void aBattleWithoutStartAmmoDoesNotStart() {
        ReadyToFight game({"runner"}, true);
        // A start ammo of 0 is refused quietly: the setup screen stays, no 3D window opens and no
        // message is shown.
        QLineEdit* ammo = game.setup->field(&zentrik::BattleSettings::startAmmo)->edit();
        ammo->setText("0");
        emit ammo->textEdited("0");
        game.start();
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Setup);
        QVERIFY(!game.window->battleWindow3D()->isVisible());
        QVERIFY(game.dialogs.messages.isEmpty());
    }

    void cancelEndsTheBattleAfterItsClick() {
        ReadyToFight game({"runner", "sitter"}, false, "0");
        MainWindow& w = *game.window;
        game.atClick(3, [&] {
            w.battleScreen()->cancelButton()->click();
            // While the cancelled battle finishes, the summary button shows the terminating text.
            QCOMPARE(w.battleScreen()->summaryButton()->text(), QString("Terminating Battle...  Please Wait."));
        });
        game.start();
        QVERIFY(game.narrative().contains("Click:  3      Battle Terminated by User!"));
        QCOMPARE(w.battleScreen()->summaryButton()->text(), QString("Battle complete, click here to see summary"));
        // The count stops at 3, the click during which cancel was pressed.
        QCOMPARE(w.session().battle->clickCount, 3);
    }

    void escapeOnThePictureEndsTheBattleWithoutALine() {
        ReadyToFight game({"runner", "sitter"}, false, "0");
        // Escape on the picture ends the battle at click 2 without writing a terminated line.
        game.atClick(2, [&] { QTest::keyClick(game.window->battleScreen()->view(), Qt::Key_Escape); });
        game.start();
        QCOMPARE(game.window->session().battle->clickCount, 2);
        QVERIFY(!game.narrative().contains("Terminated"));
        QVERIFY(game.window->battleScreen()->summaryButton()->isVisible());
    }

    void aMapThatFailsItsChecksumStopsTheBattle() {
        ReadyToFight game(
            [](GameDirectory& dir) {
                std::string map = readFile(dir / "Tank Base 1.map");
                // The 7 characters "chksum=" are replaced by "chksum=1", which changes the stored
                // checksum, so the check must fail.
                map.replace(map.find("chksum="), 7, "chksum=1");
                writeFile(dir / "Tank Base 1.map", map);
            },
            {"runner", "sitter"}, false);
        game.start();
        QCOMPARE(game.dialogs.messages,
                 QStringList{"CheckSum Failure: This map is bad or was not created with the map editor."});
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Setup);
    }

    void aFileThatCannotBeLoadedLeavesTheSetupScreen() {
        ReadyToFight game({"runner", "sitter"}, false);
        // Removing the program file after setup makes the load fail when the battle starts.
        std::filesystem::remove(game.dir / "sitter.ai");
        game.start();
        QCOMPARE(game.dialogs.messages.size(), 1);
        QVERIFY(game.dialogs.messages.first().startsWith("A.I. File corruption detected or file not found: "));
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Setup);
        QCOMPARE(game.window->windowTitle(), QString("Zentrik"));  // not the loading caption
        QVERIFY(game.window->isVisible());
    }

    void theDebugOutputShowsTheMarkedUnit() {
        ReadyToFight game([](GameDirectory& dir) { dir.writeProgram("tracer", {"name Tracer", "debug on", "top:", "turn left", "goto top"}); },
                          {"tracer", "sitter"}, false, "3");
        game.setup->switchBox(&zentrik::BattleSettings::debugOn)->click();
        game.start();
        QVERIFY(game.window->battleScreen()->debugPanelShown());
        // The marked unit's Shield value shows as "off" in the debug panel.
        QCOMPARE(game.window->battleScreen()->debugValue("Shield"), QString("off"));
        game.window->battleScreen()->summaryButton()->click();
        QTest::mouseClick(game.window->summaryScreen()->backButton(), Qt::LeftButton);
        QTest::mouseClick(game.setup->command("debug"), Qt::LeftButton);
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Debug);
        const QString trace = game.window->debugScreen()->text();
        QVERIFY(trace.startsWith("CLICK  SC LINE COMMAND"));
        QVERIFY(trace.contains("Debug mode on for #01 Tracer"));
        QTest::mouseClick(game.window->debugScreen()->backButton(), Qt::LeftButton);
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Setup);
    }

    void aWrongPasswordEndsTheBattle_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("refused");
        // The prompt comes again each time the statement runs: every turn, as the program starts over.
        QTest::newRow("right") << QStringList(10, "open sesame") << false;
        QTest::newRow("wrong") << QStringList{"Open Sesame"} << true;
        QTest::newRow("cancelled") << QStringList{} << true;
    }
    void aWrongPasswordEndsTheBattle() {
        QFETCH(QStringList, answers);
        QFETCH(bool, refused);
        ReadyToFight game([](GameDirectory& dir) { dir.writeProgram("secret", {"password open sesame", "name Secret"}); },
                          {"secret", "sitter"}, false, "2");
        game.setup->switchBox(&zentrik::BattleSettings::debugOn)->click();
        for (const QString& a : answers) game.dialogs.lines.push_back(a);
        game.start();
        QVERIFY(game.dialogs.prompts.contains("This Tank is password protected.. Enter Password to continue:"));
        QCOMPARE(game.dialogs.messages.contains(
                     "Debug on: Password Required! Security and file passwords do not match. Battle Terminating."),
                 refused);
        // A refused password stops the battle at click 1, while the right one lets it reach its
        // limit of 2.
        QCOMPARE(game.window->session().battle->clickCount, refused ? 1 : 2);
    }

    void printsTheSummaryAndTheDebugOutput() {
        ReadyToFight game({"runner", "sitter"}, true, "2");
        // The scripted dialogs send the printout to this PDF path.
        game.dialogs.pdf = QString::fromStdString((game.dir / "summary.pdf").string());
        game.start();
        QTest::mouseClick(game.window->summaryScreen()->printButton(), Qt::LeftButton);
        QVERIFY(std::filesystem::file_size(game.dir / "summary.pdf") > 1000);
        // Printing the summary also writes print.txt, which holds the battle's narrative exactly.
        QCOMPARE(QString::fromStdString(readFile(game.dir / "print.txt")),
                 QString::fromStdString(game.window->session().battle->narrative));
        game.dialogs.pdf = QString::fromStdString((game.dir / "debug.pdf").string());
        QTest::mouseClick(game.window->summaryScreen()->backButton(), Qt::LeftButton);
        QTest::mouseClick(game.setup->command("debug"), Qt::LeftButton);
        // Printing the debug output uses the second PDF path, set before the debug screen was
        // opened.
        QTest::mouseClick(game.window->debugScreen()->printButton(), Qt::LeftButton);
        QVERIFY(std::filesystem::exists(game.dir / "debug.pdf"));
    }

    void theBattleScreensButtonsSwitchTheirOptions() {
        ReadyToFight game({"runner", "sitter"}, false, "2");
        BattleScreen& screen = *game.window->battleScreen();
        game.atClick(1, [&] {
            QCOMPARE(screen.soundButton()->text(), QString("&Sound on"));
            screen.soundButton()->click();
            QCOMPARE(screen.soundButton()->text(), QString("&Sound off"));
            screen.namesButton()->click();
            QCOMPARE(screen.namesButton()->text(), QString("&Names off"));
            screen.musicButton()->click();
            QCOMPARE(screen.musicButton()->text(), QString("Play &music"));
            screen.statisticsButton()->click();
        });
        game.start();
        QVERIFY(screen.view()->nameLabelVisible(1));
        QVERIFY(screen.view()->nameLabelText(1).startsWith("#01 Runner ("));
        QVERIFY(screen.statisticsShown());
        QCOMPARE(game.window->session().settings.switchOn(&zentrik::BattleSettings::soundOn), true);
    }
};

QTEST_MAIN(BattleTest)
#include "battle_test.moc"
