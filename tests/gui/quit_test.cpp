// Ending the program: from the title screen, from the window's close button,
// and in the middle of a battle, which writes the summary first.

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "battle/battle_controller.h"
#include "battle/battle_window_3d.h"
#include "gui_fixture.h"
#include "screens/summary_screen.h"
#include "screens/title_screen.h"
#include "setup/setting_controls.h"
#include "setup/setup_screen.h"
#include "shell/game_session.h"
#include "sound/effect_players.h"
#include "widgets/image_button.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

// Each test builds its own Game, so no window, directory or dialog answers carry over between rows
// or tests.
class QuitTest : public QObject {
    Q_OBJECT
private slots:
    // Both display modes are covered, and both ways of asking to close: the window's own close
    // button, or a direct close() call on the window.
    void quittingDuringABattleWritesTheSummaryFirst_data() {
        QTest::addColumn<bool>("mode3D");
        QTest::addColumn<bool>("byCloseButton");
        QTest::newRow("2D, close button") << false << true;
        QTest::newRow("3D, window closed") << true << false;
    }
    void quittingDuringABattleWritesTheSummaryFirst() {
        QFETCH(bool, mode3D);
        QFETCH(bool, byCloseButton);
        Game game;
        MainWindow& w = *game.window;
        QTest::mouseClick(w.titleScreen()->setupButton(), Qt::LeftButton);
        SetupScreen& setup = *w.setupScreen();
        for (const char* name : {"runner", "sitter"}) {
            setup.fileList()->setCurrentItem(setup.fileList()->findItems(name, Qt::MatchExactly).first());
            setup.addSelectedFile();
        }
        (mode3D ? setup.mode3DButton() : setup.mode2DButton())->click();
        QLineEdit* limit = setup.field(&zentrik::BattleSettings::clickLimit)->edit();
        limit->setText("0");
        // QLineEdit::setText never emits textEdited, which Qt sends only for user edits, so the
        // signal is emitted by hand for the setup screen to take the typed limit.
        emit limit->textEdited("0");
        QSignalSpy ended(&w, &MainWindow::programEnded);
        // The close is requested from inside the clickEnded handler, so it arrives while the
        // battle is still running; the checks in the handler confirm the window stays up and
        // programEnded has not fired yet.
        connect(w.battleController(), &BattleController::clickEnded, &w, [&](int click) {
            if (click != 3) return;
            if (byCloseButton) w.windowButton("close")->click();
            else w.close();
            // The battle goes on to the end of its click before the program ends.
            QVERIFY(w.isVisible());
            QCOMPARE(ended.count(), 0);
        });
        // The checks straight after this click have no wait, so the whole battle, the quit and the
        // summary all run before mouseClick returns.
        QTest::mouseClick(setup.command("start"), Qt::LeftButton);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!w.isVisible());
        QVERIFY(!w.battleWindow3D()->isVisible());
        QVERIFY(w.ending());
        // The battle stopped at the click where the close came in, so clickCount is 3.
        QCOMPARE(w.session().battle->clickCount, 3);
        const QString summary = w.summaryScreen()->text();
        QVERIFY(summary.contains("Zentrik (Quorvane) - Battle results and narrative:"));
        // The narrative keeps its '\r' line ends, and they are stripped before it is compared with
        // the summary screen's text.
        QCOMPARE(summary, QString::fromStdString(w.session().battle->narrative).remove('\r'));
        const std::string kept = readFile(game.dir / "Last Battle Completed.r3d");
        QVERIFY(kept.starts_with("3D Battle Script File"));
        QVERIFY(kept.find("T 2 C 0  3") != std::string::npos);
    }

    // Closed from the title screen, the program ends at once; the sound spy checks that the close
    // button plays no effect.
    void theCloseButtonEndsTheProgramWithoutASound() {
        Game game;
        QSignalSpy ended(game.window.get(), &MainWindow::programEnded);
        QSignalSpy sounds(game.window->effects(), &EffectPlayers::played);
        game.window->windowButton("close")->click();
        QCOMPARE(ended.count(), 1);
        QCOMPARE(sounds.count(), 0);
    }
};

QTEST_MAIN(QuitTest)
#include "quit_test.moc"
