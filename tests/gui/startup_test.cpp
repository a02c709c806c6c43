// Start-up, the title screen and the way to the setup screen and back.

#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include "gui_fixture.h"
#include "editor/editor_frame.h"
#include "screens/title_screen.h"
#include "setup/setup_screen.h"
#include "shell/game_session.h"
#include "sound/effect_players.h"
#include "sound/music_player.h"
#include "widgets/image_button.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Besides the title screen, start-up has already filled the setup screen's map list and opened
    // the title music.
    void startsOnTheTitleScreen() {
        Game game;
        QVERIFY(game.started);
        MainWindow& w = *game.window;
        QCOMPARE(w.windowTitle(), QString("Zentrik  (Ostrel) "));
        QCOMPARE(w.currentScreen(), MainWindow::Screen::Title);
        QCOMPARE(w.titleScreen()->version(), QString("v1.0.0"));
        QCOMPARE(w.titleScreen()->setupButton()->toolTip(), QString("Battle simulation setup screen."));
        QCOMPARE(w.titleScreen()->editorButton()->toolTip(), QString("Launch the Tank A.I. editor."));
        QCOMPARE(w.titleScreen()->exitButton()->toolTip(), QString("Exit Zentrik."));
        QCOMPARE(w.music()->openFile(), QString("title.mid"));
        // The map list holds bfield.dat's titles and shows loadlist.dat's choice.
        QComboBox* maps = w.setupScreen()->mapList();
        // bfield.dat holds five titles, and loadlist.dat chooses "Tank Base 1" among them.
        QCOMPARE(maps->count(), 5);
        QCOMPARE(maps->currentText(), QString("Tank Base 1"));
        QVERIFY(game.dialogs.messages.isEmpty());
    }

    void aMissingStartupFileEndsTheProgram_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("load list") << "loadlist.dat";
        QTest::newRow("parameters") << "blob.dat";
        QTest::newRow("map list") << "bfield.dat";
    }
    // Each row removes one start-up file before the game starts. The start then fails with exactly
    // one message, which names that file.
    void aMissingStartupFileEndsTheProgram() {
        QFETCH(QString, file);
        Game game([&](GameDirectory& dir) { std::filesystem::remove(dir / file.toStdString()); });
        QVERIFY(!game.started);
        QCOMPARE(game.dialogs.messages.size(), 1);
        QVERIFY(game.dialogs.messages.first().contains(file));
    }

    // Positions of the settings string: 1 sound, 3 names, 9 blood mode, 28 the 3D mode.
    void restoresTheSwitchesBesideTheProgram_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<bool>("bloodMode");
        QTest::addColumn<bool>("endWhenNoMovement");
        QTest::addColumn<bool>("mode3D");
        // With no settings.dat, sound, blood mode and roaming start off and 3D starts on.
        QTest::newRow("nothing stored") << QString() << false << false << false << true;
        QTest::newRow("sound and blood") << "1000000010000000000010000101" << true << true << false << true;
        // The 28th digit is 0, yet 3D stays on, and the 24th digit, 1, turns roaming on.
        QTest::newRow("3D digit off keeps 3D") << "0000000000000000000000010000" << false << false << true << true;
    }
    void restoresTheSwitchesBesideTheProgram() {
        QFETCH(QString, stored);
        QFETCH(bool, soundOn);
        QFETCH(bool, bloodMode);
        QFETCH(bool, endWhenNoMovement);
        QFETCH(bool, mode3D);
        Game game([&](GameDirectory& dir) {
            if (!stored.isEmpty()) writeFile(dir / "settings.dat", stored.toStdString());
        });
        QVERIFY(game.started);
        const zentrik::SetupSettings& s = game.window->session().settings;
        QCOMPARE(s.switchOn(&zentrik::BattleSettings::soundOn), soundOn);
        QCOMPARE(s.switchOn(&zentrik::BattleSettings::bloodMode), bloodMode);
        QCOMPARE(s.switchOn(&zentrik::BattleSettings::endWhenNoMovement), endWhenNoMovement);
        QCOMPARE(s.mode3D(), mode3D);
    }

    void opensTheSetupScreenAndComesBack() {
        // The game directory already holds "runner" and "sitter"; "Big Gun" is written beside
        // them.
        Game game([](GameDirectory& dir) { dir.writeProgram("Big Gun", {"name Big Gun"}); });
        MainWindow& w = *game.window;
        QSignalSpy sounds(w.effects(), &EffectPlayers::played);
        QTest::mouseClick(w.titleScreen()->setupButton(), Qt::LeftButton);
        QCOMPARE(w.currentScreen(), MainWindow::Screen::Setup);
        QCOMPARE(w.windowTitle(), QString("Zentrik"));
        // Only the first effect played is checked: pick.wav, for the setup button.
        QCOMPARE(sounds.first().at(1).toString(), QString("pick.wav"));
        // The music stops and "hades.mid" becomes the title music.
        QCOMPARE(w.music()->openFile(), QString());
        QListWidget* files = w.setupScreen()->fileList();
        QStringList listed;
        for (int i = 0; i < files->count(); ++i) listed << files->item(i)->text();
        // The list shows names in lower case, so "Big Gun" appears as "big gun".
        QCOMPARE(listed, (QStringList{"big gun", "runner", "sitter"}));
        // With no program added yet, start stays disabled.
        QVERIFY(!w.setupScreen()->command("start")->isEnabled());
        QTest::mouseClick(w.setupScreen()->command("back"), Qt::LeftButton);
        QCOMPARE(w.currentScreen(), MainWindow::Screen::Title);
        QCOMPARE(w.music()->openFile(), QString("hades.mid"));
    }

    void aPressedPictureButtonComesBackToItsPlace() {
        Game game;
        ImageButton* button = game.window->titleScreen()->exitButton();
        const QRect before = button->geometry();
        QTest::mousePress(button, Qt::LeftButton);
        // The press shifts the button's picture by one pixel on each axis; setDown(false) moves it
        // back to 0, 0, and the widget's geometry never changes.
        QCOMPARE(button->pressOffset(), QPoint(1, 1));
        button->setDown(false);
        QCOMPARE(button->pressOffset(), QPoint(0, 0));
        QCOMPARE(button->geometry(), before);
    }

    void theEditorTakesThePlaceOfTheMainWindow() {
        Game game;
        MainWindow& w = *game.window;
        // redo is cleared first so the check below shows it was set by the editor button.
        w.session().battle->redo = false;
        QTest::mouseClick(w.titleScreen()->editorButton(), Qt::LeftButton);
        QVERIFY(w.editorFrame());
        QVERIFY(w.editorFrame()->isVisible());
        QVERIFY(!w.isVisible());
        QVERIFY(w.session().battle->redo);
        // Closing the editor brings back the main window, still on the title screen.
        w.editorFrame()->close();
        QVERIFY(w.isVisible());
        QCOMPARE(w.currentScreen(), MainWindow::Screen::Title);
    }

    void exitEndsTheProgram() {
        Game game;
        QSignalSpy ended(game.window.get(), &MainWindow::programEnded);
        QTest::mouseClick(game.window->titleScreen()->exitButton(), Qt::LeftButton);
        // Exit sends programEnded exactly once and hides the window.
        QCOMPARE(ended.size(), 1);
        QVERIFY(!game.window->isVisible());
    }
};

// QTEST_MAIN builds the application and runs every private slot, each data row separately.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
