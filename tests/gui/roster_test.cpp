// Filling, marking and clearing the battle roster from the setup screen.

#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "gui_fixture.h"
#include "screens/title_screen.h"
#include "setup/roster_panel.h"
#include "setup/setup_screen.h"
#include "shell/game_session.h"
#include "sound/effect_players.h"
#include "widgets/image_button.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

namespace {

// Double-clicks the file list's entry `name`, as a player adds a file.
void doubleClick(QListWidget* list, const QString& name) {
    // QVERIFY returns from this helper only, so a missing name skips the clicks and leaves the
    // calling test to fail on its own checks.
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
    const QRect at = list->visualItemRect(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    // A click comes before the double click as in a real press; the double click is what adds the
    // file.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
}

struct OnSetup : Game {
    // The program file is written before the window opens, so the file list shows it, matched
    // later as "gunner".
    OnSetup() : Game([](GameDirectory& d) { d.writeProgram("Gunner", {"name Gunner"}); }) {
        QTest::mouseClick(window->titleScreen()->setupButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        setup = window->setupScreen();
        roster = setup->roster();
    }
    SetupScreen* setup;
    RosterPanel* roster;
};

}  // namespace

class RosterTest : public QObject {
    Q_OBJECT
private slots:
    // Even i adds gunner and odd i adds runner, so slot 9 (i = 9) holds runner and the eleventh
    // add, a gunner, finds the roster full.
    void elevenAddsLeaveTen() {
        OnSetup game;
        QSignalSpy sounds(game.window->effects(), &EffectPlayers::played);
        for (int i = 0; i < 11; ++i) doubleClick(game.setup->fileList(), i % 2 ? "runner" : "gunner");
        const zentrik::Roster& roster = game.window->session().roster;
        QCOMPARE(roster.unitCount, 10);
        QCOMPARE(game.roster->slotLabel(0), QString("01 gunner"));
        QCOMPARE(game.roster->slotLabel(1), QString("02 runner"));
        QCOMPARE(game.roster->slotLabel(9), QString("10 runner"));
        QVERIFY(QString::fromStdString(roster.rosterFile[0]).endsWith("/gunner.ai"));
        for (int slot = 1; slot < 10; ++slot) QCOMPARE(game.roster->lightState(slot), QString("lit"));
        // After the adds the first slot is the marked one, and every other filled slot is lit.
        QCOMPARE(game.roster->lightState(0), QString("marked"));
        QVERIFY(game.setup->command("start")->isEnabled());
        // Every double click plays the selection sound, the eleventh too.
        QCOMPARE(sounds.count(), 11);
        QCOMPARE(sounds.last().at(0).toInt(), 7);
    }

    void marksASlotByItsLightOrItsLabel_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("byLight");
        QTest::newRow("filled slot by label") << 1 << false;
        // Slot 6 is empty after two adds, and it can still be marked by its light.
        QTest::newRow("empty slot 7 by light") << 6 << true;
        QTest::newRow("last slot by light") << 9 << true;
    }
    void marksASlotByItsLightOrItsLabel() {
        QFETCH(int, slot);
        QFETCH(bool, byLight);
        OnSetup game;
        doubleClick(game.setup->fileList(), "runner");
        doubleClick(game.setup->fileList(), "sitter");
        QTest::mouseClick(byLight ? game.roster->lightButton(slot) : game.roster->labelButton(slot), Qt::LeftButton);
        QCOMPARE(game.roster->lightState(slot), QString("marked"));
        QCOMPARE(game.roster->lightState(0), QString("lit"));
        // The slot index is zero-based while markedUnit is one-based: slot 6 is stored as 7.
        QCOMPARE(game.window->session().settings.numeric(&zentrik::BattleSettings::markedUnit).value(), slot + 1);
        QCOMPARE(game.window->session().roster.markedUnit, slot + 1);
    }

    void clearEmptiesTheRosterAndResetsTheArmies() {
        OnSetup game;
        doubleClick(game.setup->fileList(), "runner");
        doubleClick(game.setup->fileList(), "sitter");
        game.roster->armySlider(0)->setValue(5);
        QCOMPARE(game.roster->emblemShown(0), 5);
        game.roster->armySlider(5)->setValue(3);
        // redo is cleared by hand first, so the check after Clear proves that Clear sets it.
        game.window->session().battle->redo = false;
        QSignalSpy sounds(game.window->effects(), &EffectPlayers::played);
        QTest::mouseClick(game.setup->command("clear"), Qt::LeftButton);
        const zentrik::Roster& roster = game.window->session().roster;
        QCOMPARE(roster.unitCount, 0);
        QVERIFY(game.window->session().battle->redo);
        for (int slot = 0; slot < 10; ++slot) {
            // Each label goes back to its two-digit number and a space, e.g. slot 0 gives "01 ".
            QCOMPARE(game.roster->slotLabel(slot), QString("%1 ").arg(slot + 1, 2, 10, QChar('0')));
            // Armies are reset to slot % 5 + 1, e.g. slot 0 gives 1 and slot 5 gives 1 again, so
            // the sliders set to 5 and 3 above both move back.
            QCOMPARE(game.roster->armySlider(slot)->value(), slot % 5 + 1);
            QCOMPARE(game.roster->emblemShown(slot), slot % 5 + 1);
        }
        QCOMPARE(game.roster->lightState(1), QString("unlit"));
        QVERIFY(!game.setup->command("start")->isEnabled());
        // The clear command's sound, then one selection sound for each army slider put back.
        QCOMPARE(sounds.count(), 3);
        // Only two sliders moved when put back, giving three sounds in all, and the first is the
        // clear command's, id 6.
        QCOMPARE(sounds.first().at(0).toInt(), 6);
    }

    // Moving one slider writes its value straight into the session's armyOf for that slot and
    // updates its emblem, with one sound.
    void theArmySliderChangesTheArmyOfItsSlot() {
        OnSetup game;
        QSignalSpy sounds(game.window->effects(), &EffectPlayers::played);
        game.roster->armySlider(2)->setValue(1);
        QCOMPARE(game.window->session().roster.armyOf[2], 1);
        QCOMPARE(game.roster->emblemShown(2), 1);
        QCOMPARE(sounds.count(), 1);
    }
};

QTEST_MAIN(RosterTest)
#include "roster_test.moc"
