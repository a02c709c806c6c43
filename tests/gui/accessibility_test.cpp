// The game for a player with a screen reader or without a mouse: every
// control of every screen and window has a name and a role, the battle's
// narrative is announced without flooding, the state of the battle is told on
// request, and the keys of each screen do what its buttons do.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTestAccessibility>
#include <QTextEdit>
#include <functional>

#include "gui/unnamed_controls.h"
#include "battle/battle_controller.h"
#include "battle/battle_news.h"
#include "battle/battle_screen.h"
#include "battle/battle_state_text.h"
#include "battle/battle_view.h"
#include "editor/editor_frame.h"
#include "editor/program_window.h"
#include "gui_fixture.h"
#include "ready_to_fight.h"
#include "screens/summary_screen.h"
#include "screens/title_screen.h"
#include "scripted_dialogs.h"
#include "setup/roster_panel.h"
#include "setup/setup_screen.h"
#include "shell/announcer.h"
#include "shell/interface_look.h"
#include "shell/theme.h"
#include "shell/game_session.h"
#include "widgets/image_button.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

namespace {

// Returns the Name text that Qt's accessibility layer gives a screen reader for the widget.
QString shownName(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // Set up before any slot runs, so accessibility interfaces exist for every widget the tests
    // create.
    void initTestCase() { QTestAccessibility::initialize(); }
    void cleanupTestCase() { QTestAccessibility::cleanup(); }

    // The stops run in order, and each opens from where the last one left off: the battle starts
    // before the summary button is clicked, and the title screen comes last.
    void everyScreenNamesEveryControl() {
        ReadyToFight game({"runner", "sitter"}, false, "4");
        MainWindow& w = *game.window;
        struct Stop {
            const char* screen;
            std::function<void()> open;
        };
        const Stop stops[] = {
            {"setup", [] {}},
            {"other settings", [&] { w.setupScreen()->otherSettingsButton()->click(); }},
            {"battle", [&] { game.start(); }},
            {"summary", [&] { w.battleScreen()->summaryButton()->click(); }},
            {"guide", [&] { w.openGuide(); }},
            {"recorder", [&] { w.openRecorder(); }},
            {"debug output", [&] { w.openDebug(); }},
            {"ladder", [&] { w.openLadder(); }},
            {"title", [&] { w.backToTitle(); }},
        };
        for (const Stop& stop : stops) {
            stop.open();
            // On the battle screen this waits for the fight to finish, shown by the summary
            // button; other screens pass at once.
            QTRY_VERIFY(w.currentScreen() != MainWindow::Screen::Battle ||
                        w.battleScreen()->summaryButton()->isVisible());
            // Appending the screen name keeps the failure message naming both the screen and its
            // unnamed controls. The strings match only when the list is empty, as in "" + " on
            // setup" against " on setup".
            QCOMPARE(unnamedControls(w).join(", ") + " on " + stop.screen, QString(" on ") + stop.screen);
        }
    }

    void theEditorNamesEveryControl() {
        GameDirectory dir;
        DialogScript script;
        EditorFrame frame(dir.path());
        frame.setDialogs(std::make_unique<ScriptedDialogs>(script));
        frame.show();
        // A program window and the help are opened so their controls are checked as well.
        frame.newProgram();
        frame.openHelp();
        QCOMPARE(unnamedControls(frame), QStringList{});
        QCOMPARE(shownName(frame.programWindows().first()->textArea()), QString("Program text"));
        script.answers << false;
    }

    // The narrative reaches the screen reader as it is written, a few lines at a time.
    void theNarrativeIsAnnouncedAsItHappens() {
        ReadyToFight game({"runner", "sitter"}, false, "6");
        MainWindow& w = *game.window;
        // The spy is attached before the battle starts, so it catches every announcement.
        QSignalSpy announced(w.announcer(), &Announcer::announced);
        QElapsedTimer fought;
        fought.start();
        game.start();
        QTRY_VERIFY(w.battleScreen()->summaryButton()->isVisible());
        w.battleNews()->look();
        QTRY_VERIFY(!announced.isEmpty());
        // Each announcement the announcer counts must have emitted exactly one signal.
        QCOMPARE(announced.size(), w.announcer()->announcementsMade());
        // Never more than one every gap, whatever the narrative's pace.
        QVERIFY2(announced.size() <= fought.elapsed() / Announcer::kGapMilliseconds + 2,
                 qPrintable(QString::number(announced.size())));
        QLabel* line = w.announcer()->statusLine();
        // The first argument of the last signal is the announced text. The status line shows it,
        // and its final line must appear in the narrative.
        const QString last = announced.last().first().toString();
        QCOMPARE(line->text(), last);
        QVERIFY(game.narrative().contains(last.split('\n').last()));
        // The label's accessible name follows its text, so the screen reader reads the same words.
        QCOMPARE(shownName(line), last);
    }

    void theBattleIsToldOnRequest() {
        ReadyToFight game({"runner", "sitter"}, false, "3");
        MainWindow& w = *game.window;
        game.start();
        QTRY_VERIFY(w.battleScreen()->summaryButton()->isVisible());
        const QString state = w.battleNews()->tellState();
        const zentrik::Battle& b = *w.session().battle;
        // With a limit of "3", the battle ends at click 3 of 3, and unit #01 is listed first.
        QVERIFY2(state.startsWith("Click 3 of 3.\n#01 Runner: column "), qPrintable(state));
        // units[2] is the unit listed as #02, so its position and damage are formatted the same
        // way here.
        const zentrik::Unit& sitter = b.units[2];
        QVERIFY2(state.contains(QString("\n#02 Sitter: column %1, row %2, damage %3 of %4")
                                    .arg(b.arena.columnOf(sitter.x))
                                    .arg(b.arena.rowOf(sitter.y))
                                    .arg(sitter.damage)
                                    .arg(b.settings.maxDamage)),
                 qPrintable(state));
        // The panel's text must equal describeBattleState for the same battle.
        QCOMPARE(state, describeBattleState(b));
    }

    // The text grows with the player's choice (within 100-200 %), and the
    // high-contrast theme leaves none of the soft colours.
    void theThemeGrowsAndContrasts() {
        // The destructor resets the interface look even when a QCOMPARE returns early, so later
        // tests start from the defaults.
        struct Restore {
            ~Restore() { theme::setInterfaceLook({}); }
        } restore;
        theme::setInterfaceLook({150, false});
        // At 150 %, 12 px becomes 18 px and 340 scales to 510.
        QVERIFY(theme::styleSheet(12).contains("font-size: 18px;"));
        QCOMPARE(theme::scaled(340), 510);
        theme::setInterfaceLook({250, true});
        // A 250 % request is clamped to 200, so 13 px becomes 26 px.
        QCOMPARE(theme::interfaceLook().textPercent, 200);
        const QString sheet = theme::windowStyleSheet(13);
        QVERIFY(sheet.contains("font-size: 26px;"));
        for (const char* soft : {"#5ad2ff", "#2c5470", "#8ca8be", "#d6e8f4", "rgba(2, 8, 16, 220)"})
            QVERIFY2(!sheet.contains(soft, Qt::CaseInsensitive), soft);
        QCOMPARE(theme::focusRingColour(), QColor(255, 255, 0));
        theme::setInterfaceLook({50, false});
        // A 50 % request is raised to the 100 % floor.
        QCOMPARE(theme::interfaceLook().textPercent, 100);
    }

    void announcementsAreThrottled() {
        QWidget host;
        Announcer announcer(&host);
        for (int i = 0; i < 10; ++i) announcer.announce(QString("line %1").arg(i));
        // Ten calls within one gap: only the first is announced at once, and the rest are held.
        QCOMPARE(announcer.announcementsMade(), 1);
        QCOMPARE(announcer.statusLine()->text(), QString("line 0"));
        announcer.announce("   ");  // nothing to say is not said
        // The blank call adds nothing. After the gap, the held lines come out as a single
        // announcement.
        QTRY_COMPARE(announcer.announcementsMade(), 2);
        // Of the nine held lines, only the last three remain, joined by line breaks.
        QCOMPARE(announcer.statusLine()->text(), QString("line 7\nline 8\nline 9"));
        QTest::qWait(Announcer::kGapMilliseconds * 2);
        // Two more gaps pass with nothing held, so no third announcement is made.
        QCOMPARE(announcer.announcementsMade(), 2);
    }

    // Enter adds the chosen program, Delete takes a slot out, Escape goes back.
    void theSetupScreenPlaysFromTheKeyboard() {
        Game game;
        MainWindow& w = *game.window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The title screen gives its setup button the focus, so Return on it opens the setup
        // screen.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.titleScreen()->setupButton()));
        QTest::keyClick(w.titleScreen()->setupButton(), Qt::Key_Return);
        QTRY_COMPARE(w.currentScreen(), MainWindow::Screen::Setup);
        SetupScreen& setup = *w.setupScreen();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(setup.fileList()));
        const struct {
            Qt::Key key;
            const char* program;
        } adds[] = {{Qt::Key_Return, "runner"}, {Qt::Key_Insert, "sitter"}, {Qt::Key_Enter, "runner"}};
        for (const auto& add : adds) {
            setup.fileList()->setCurrentItem(setup.fileList()->findItems(add.program, Qt::MatchExactly).first());
            QTest::keyClick(setup.fileList(), add.key);
        }
        zentrik::Roster& roster = w.session().roster;
        QCOMPARE(roster.unitCount, 3);
        // The first button is a fallback so second is never null. It is replaced by the roster
        // button whose text starts "02".
        QPushButton* second = setup.findChildren<QPushButton*>().at(0);
        for (QPushButton* b : setup.roster()->findChildren<QPushButton*>())
            if (b->text().startsWith("02")) second = b;
        second->setFocus();
        QTest::keyClick(second, Qt::Key_Delete);
        QCOMPARE(roster.unitCount, 2);
        // slotLabel counts from 0. After slot 02 is removed, the third runner moves up into it and
        // slot 03 is left empty.
        QCOMPARE(setup.roster()->slotLabel(1), QString("02 runner"));
        QCOMPARE(setup.roster()->slotLabel(2), QString("03 "));
        QTest::keyClick(setup.fileList(), Qt::Key_Escape);
        QTRY_COMPARE(w.currentScreen(), MainWindow::Screen::Title);
    }

    // Closing a changed program asks Save, Discard or Cancel; Cancel keeps it open.
    void theEditorAsksSaveDiscardOrCancel() {
        GameDirectory dir;
        DialogScript script;
        EditorFrame frame(dir.path());
        frame.setDialogs(std::make_unique<ScriptedDialogs>(script));
        frame.show();
        ProgramWindow* program = frame.newProgram();
        // Typed text marks the program as changed, so closing asks a question.
        program->textArea()->textCursor().insertText("name Typed");
        script.changes << EditorDialogs::ChangesAnswer::Cancel;
        // Cancel makes close return false and leaves the window open.
        QVERIFY(!frame.close());
        QCOMPARE(script.log, QStringList{"ask: Save Changes?"});
        QCOMPARE(frame.programWindows().size(), 1);
        QVERIFY(program->isModified());
        script.changes << EditorDialogs::ChangesAnswer::Discard;
        QVERIFY(frame.close());
        // Discard asks the same question a second time and then lets the frame close.
        QCOMPARE(script.log, (QStringList{"ask: Save Changes?", "ask: Save Changes?"}));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
