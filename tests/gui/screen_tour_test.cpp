// Every screen of the game in turn, as a player reaches it: its heading and
// caption. With ZENTRIK_SCREENSHOTS naming a folder, each screen is also
// saved there as a picture (run under a real display to see what a player
// sees).

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "battle/battle_controller.h"
#include "battle/battle_screen.h"
#include "battle/battle_window_3d.h"
#include "gui_fixture.h"
#include "screens/guide_screen.h"
#include "screens/recorder_screen.h"
#include "screens/summary_screen.h"
#include "screens/title_screen.h"
#include "setup/setting_controls.h"
#include "setup/setup_screen.h"
#include "widgets/image_button.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

namespace {

// Only writes a picture when ZENTRIK_SCREENSHOTS names a folder, so without it the tour checks the
// screens and saves nothing. Events still waiting are run first so the grab shows the latest
// layout and painting, not the state before the last click.
void snap(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("ZENTRIK_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QCoreApplication::processEvents();
    window.grab().save(QDir(folder).filePath(name + ".png"));
}

// The sample programs of the repository, for a battle worth looking at.
void addSamplePrograms(GameDirectory& dir) {
    // Every file in the bots folder beside ZENTRIK_GAME_DIR is copied into the game directory as
    // its stem plus ".ai", after its bytes pass through currentLayoutBytes.
    // std::filesystem::directory_iterator throws if that folder does not exist, which ends the
    // test.
    const std::filesystem::path bots = std::filesystem::path(ZENTRIK_GAME_DIR) / ".." / "bots";
    for (const auto& entry : std::filesystem::directory_iterator(bots))
        writeFile(dir / (entry.path().stem().string() + ".ai"), zentrik::currentLayoutBytes(readFile(entry.path())));
    // One that lets the debugger watch it.
    dir.writeProgram("watched", {"name Watched", "debug on", "patrol:", "scan forward", "if scan found enemy then fire weapon",
                                 "if scan found barrier then turn right", "move forward", "goto patrol"});
}

// Each name must match a list entry exactly. A missing name fails through QVERIFY, which returns
// only from this helper, so the caller goes on without that file.
void addFiles(SetupScreen& setup, const QStringList& names) {
    for (const QString& name : names) {
        const auto found = setup.fileList()->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        setup.fileList()->setCurrentItem(found.first());
        setup.addSelectedFile();
    }
}

}  // namespace

class ScreenTourTest : public QObject {
    Q_OBJECT
private slots:
    // One long walk in which each step starts from where the previous one left the window. The
    // setup screen's files, switches and map are chosen once and are reused by the 2D battle, the
    // debug output, the recorder and the 3D battle.
    void everyScreenInTurn() {
        // addSamplePrograms is handed to Game to fill the game directory, as the other tests hand
        // it callables that add or remove files.
        Game game(addSamplePrograms);
        MainWindow& w = *game.window;
        QCOMPARE(w.currentScreen(), MainWindow::Screen::Title);
        snap(w, "01-title");

        QTest::mouseClick(w.titleScreen()->setupButton(), Qt::LeftButton);
        SetupScreen& setup = *w.setupScreen();
        QCOMPARE(setup.heading(), QString("BATTLE SETUP"));
        // Six programs: the repository's samples, under their file stems, and "watched", the one
        // written with "debug on".
        addFiles(setup, {"hunter", "sniper", "watched", "minelayer", "tactician", "cloaked_raider"});
        setup.markUnit(3);
        setup.switchBox(&zentrik::BattleSettings::debugOn)->click();
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. The
        // signal is emitted by hand so the screen handles the map as if a player had picked it.
        setup.mapList()->setCurrentIndex(setup.mapList()->findText("Ten Gates"));
        emit setup.mapList()->activated(setup.mapList()->currentIndex());
        snap(w, "02-setup");
        setup.otherSettingsButton()->click();
        QVERIFY(setup.otherSettingsShown());
        snap(w, "03-other-settings");
        // A second click on the same button puts the other settings away again before the battle
        // starts.
        setup.otherSettingsButton()->click();

        // A 2D battle, looked at in the middle with names, statistics and the follow camera.
        setup.mode2DButton()->click();
        setup.field(&zentrik::BattleSettings::clickLimit)->edit()->setText("300");
        // setText does not emit textEdited, so it is emitted by hand to run the field's entry
        // handling. With a limit of 300 the battle stays short and still passes clicks 5 and 60,
        // where the lambda below acts.
        emit setup.field(&zentrik::BattleSettings::clickLimit)->edit()->textEdited("300");
        BattleScreen& battle = *w.battleScreen();
        battle.speedControl()->setValue(0);
        bool looked = false;
        // The connection stays in place for the rest of the test, including the 3D battle. The
        // looked flag keeps the picture and caption check to the first time click 60 ends.
        connect(w.battleController(), &BattleController::clickEnded, this, [&](int click) {
            if (click == 5) {
                battle.namesButton()->click();
                battle.statisticsButton()->click();
                battle.followButton()->click();
            }
            if (click == 60 && !looked) {
                looked = true;
                QCOMPARE(battle.caption(), QString("Battle simulator"));
                snap(w, "04-battle-2d");
            }
        });
        QTest::mouseClick(setup.command("start"), Qt::LeftButton);
        // The checks here expect the whole battle to have run before the start click returns, so
        // clickEnded must have fired inside that click.
        QVERIFY(looked);
        // In 2D the summary is reached through this button once the battle is over, unlike the 3D
        // run below, which ends on the summary by itself.
        QVERIFY(battle.summaryButton()->isVisible());
        snap(w, "05-battle-over");
        battle.summaryButton()->click();
        QCOMPARE(w.currentScreen(), MainWindow::Screen::Summary);
        QCOMPARE(w.summaryScreen()->heading(), QString("BATTLE SUMMARY"));
        snap(w, "06-summary");

        // Back from the summary leads to the setup screen, whose commands open the debug, help and
        // recorder screens; each of these is left with its own back button.
        QTest::mouseClick(w.summaryScreen()->backButton(), Qt::LeftButton);
        QTest::mouseClick(setup.command("debug"), Qt::LeftButton);
        QCOMPARE(w.debugScreen()->heading(), QString("DEBUG OUTPUT"));
        snap(w, "07-debug-output");
        QTest::mouseClick(w.debugScreen()->backButton(), Qt::LeftButton);

        QTest::mouseClick(setup.command("help"), Qt::LeftButton);
        QCOMPARE(w.guideScreen()->heading(), QString("HELP DOCUMENTATION"));
        snap(w, "08-players-guide");
        QTest::mouseClick(w.guideScreen()->backButton(), Qt::LeftButton);

        QTest::mouseClick(setup.command("recorder"), Qt::LeftButton);
        QCOMPARE(w.recorderScreen()->heading(), QString("BATTLE REPLAY RECORDER"));
        QTest::mouseClick(w.recorderScreen()->saveButton(), Qt::LeftButton);
        snap(w, "09-replay-recorder");
        QTest::mouseClick(w.recorderScreen()->backButton(), Qt::LeftButton);

        // The 3D mode: the 3D battle window while the battle is calculated.
        setup.mode3DButton()->click();
        // Only the progress text "Loading A.I. Files..." takes a picture; any other progress text
        // is ignored.
        connect(w.battleWindow3D(), &BattleWindow3D::progressShown, this, [&](const QString& text) {
            if (text == "Loading A.I. Files...") snap(*w.battleWindow3D(), "10-battle-3d-loading");
        });
        bool shown = false;
        connect(w.battleController(), &BattleController::clickEnded, this, [&](int click) {
            // Acts once, at click 40. At that moment the 3D window's progress text is expected to
            // read the click number, "40".
            if (click != 40 || shown) return;
            shown = true;
            QCOMPARE(w.battleWindow3D()->windowTitle(), QString("Zentrik 3D Battle Mode"));
            QCOMPARE(w.battleWindow3D()->progress(), QString("40"));
            snap(*w.battleWindow3D(), "11-battle-3d-window");
        });
        QTest::mouseClick(setup.command("start"), Qt::LeftButton);
        QVERIFY(shown);
        // Unlike the 2D battle, the 3D battle is expected to leave the main window on the summary
        // with no button pressed.
        QCOMPARE(w.currentScreen(), MainWindow::Screen::Summary);
    }
};

// QTEST_MAIN builds the application and runs every private slot of the class in turn.
QTEST_MAIN(ScreenTourTest)
#include "screen_tour_test.moc"
