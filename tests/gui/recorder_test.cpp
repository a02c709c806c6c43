// The replay recorder: saving the last battle under a cleaned name,
// replaying a recording, and deleting one after a question, never the last
// battle itself.

#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "gui_fixture.h"
#include "replay/script_writer.h"
#include "screens/recorder_screen.h"
#include "screens/title_screen.h"
#include "setup/setup_screen.h"
#include "sound/effect_players.h"
#include "widgets/image_button.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

namespace {

// A game on the recorder screen, with a last battle and one older recording kept.
struct AtTheRecorder : Game {
    // The directory is filled before the window opens, so the recorder lists both files as soon as
    // it is shown.
    AtTheRecorder()
        : Game([](GameDirectory& d) {
              writeFile(d / "Last Battle Completed.r3d", "3D Battle Script File\r\nlast\r\n");
              writeFile(d / "Old Duel.r3d", "3D Battle Script File\r\nold\r\n");
          }) {
        // The recorder is reached only through the setup screen, so both clicks are needed, in
        // this order.
        QTest::mouseClick(window->titleScreen()->setupButton(), Qt::LeftButton);
        QTest::mouseClick(window->setupScreen()->command("recorder"), Qt::LeftButton);
        recorder = window->recorderScreen();
    }
    // findItems(...).first() needs the name to be listed; a name the recorder doesn't show would
    // fail here rather than in the test's checks.
    void select(const QString& name) {
        recorder->list()->setCurrentItem(recorder->list()->findItems(name, Qt::MatchExactly).first());
    }
    RecorderScreen* recorder;
};

}  // namespace

class RecorderTest : public QObject {
    Q_OBJECT
private slots:
    void listsTheRecordings() {
        AtTheRecorder game;
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Recorder);
        // The last battle is selected when the recorder opens, and the name field starts with a
        // default name.
        QCOMPARE(game.recorder->selected(), QString("Last Battle Completed.r3d"));
        QCOMPARE(game.recorder->recordings(), (QStringList{"Last Battle Completed.r3d", "Old Duel.r3d"}));
        QCOMPARE(game.recorder->nameField()->text(), QString("Zentrik Saved Tank Battle"));
    }

    void savesTheLastBattleUnderACleanedName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("as it is") << "Zentrik Saved Tank Battle" << "Zentrik Saved Tank Battle.r3d";
        // '#' and '!' are dropped while the space is kept, so "Win #3!" is saved as "Win 3.r3d".
        QTest::newRow("hash and bang") << "Win #3!" << "Win 3.r3d";
        // Dots, slashes, colon and question mark are all dropped, so no part of the name can point
        // outside the game directory.
        QTest::newRow("path characters") << "../up/and:away?" << "upandaway.r3d";
        // When nothing is left after cleaning, the file is just the extension, ".r3d".
        QTest::newRow("nothing left") << "<>" << ".r3d";
    }
    void savesTheLastBattleUnderACleanedName() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        AtTheRecorder game;
        game.recorder->nameField()->setText(typed);
        QTest::mouseClick(game.recorder->saveButton(), Qt::LeftButton);
        // After saving, the field shows the cleaned name without its four-character ".r3d" ending.
        QCOMPARE(game.recorder->nameField()->text(), QString(saved).chopped(4));
        QVERIFY(game.recorder->recordings().contains(saved));
        // The saved recording is a byte-for-byte copy of the last battle.
        QCOMPARE(readFile(game.dir / saved.toStdString()), readFile(game.dir / "Last Battle Completed.r3d"));
    }

    void typingTheNamePlaysTheSelectionSoundAndLeavingItKeepsTheSettings() {
        AtTheRecorder game;
        QSignalSpy sounds(game.window->effects(), &EffectPlayers::played);
        game.recorder->nameField()->setFocus();
        QTest::keyClick(game.recorder->nameField(), Qt::Key_A);
        QCOMPARE(sounds.count(), 1);
        // The played signal's first argument is the effect's id; 7 is the same id the roster tests
        // check for the selection sound.
        QCOMPARE(sounds.first().at(0).toInt(), 7);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(game.recorder->nameField(), &leave);
        // Losing focus writes the settings file; only its size, 28 bytes, is checked here, not its
        // content.
        QCOMPARE(readFile(game.dir / "settings.dat").size(), std::size_t(28));
    }

    void replayPutsTheRecordingInPlaceOfTheBattleScript() {
        AtTheRecorder game;
        game.select("Old Duel.r3d");
        const QListWidgetItem* item = game.recorder->list()->currentItem();
        // A single click comes before the double click, as a real press sequence would; the double
        // click is what starts the replay.
        QTest::mouseClick(game.recorder->list()->viewport(), Qt::LeftButton, {},
                          game.recorder->list()->visualItemRect(item).center());
        QTest::mouseDClick(game.recorder->list()->viewport(), Qt::LeftButton, {},
                           game.recorder->list()->visualItemRect(item).center());
        // No viewer beside this game: nothing is said, the script is in place for it.
        QCOMPARE(readFile(game.dir / "3DBattle.dat"), readFile(game.dir / "Old Duel.r3d"));
        // The fake dialogs record every message; an empty list means no message box was shown.
        QVERIFY(game.dialogs.messages.isEmpty());
    }

    void deletesOnlyAfterTheQuestionAndNeverTheLastBattle_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("left");
        const QStringList both = {"Last Battle Completed.r3d", "Old Duel.r3d"};
        // Clearing the current item leaves nothing to delete, so no question is asked and both
        // recordings stay.
        QTest::newRow("nothing selected") << QString() << true << QStringList() << both;
        // The last battle is never deleted, and the player isn't even asked about it.
        QTest::newRow("the last battle") << "Last Battle Completed.r3d" << true << QStringList() << both;
        QTest::newRow("answered no") << "Old Duel.r3d" << false
                                     << QStringList{"Are you sure you want to delete Old Duel.r3d?"} << both;
        QTest::newRow("answered yes") << "Old Duel.r3d" << true
                                      << QStringList{"Are you sure you want to delete Old Duel.r3d?"}
                                      << QStringList{"Last Battle Completed.r3d"};
    }
    void deletesOnlyAfterTheQuestionAndNeverTheLastBattle() {
        QFETCH(QString, selected);
        QFETCH(bool, answer);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, left);
        AtTheRecorder game;
        if (selected.isEmpty()) game.recorder->list()->setCurrentItem(nullptr);
        else game.select(selected);
        // The answer is queued for the fake question box; rows where nothing is asked leave it
        // unused.
        game.dialogs.answers.push_back(answer);
        QTest::mouseClick(game.recorder->deleteButton(), Qt::LeftButton);
        QCOMPARE(game.dialogs.questions, asked);
        QCOMPARE(game.recorder->recordings(), left);
    }

    void describesTheSelectedRecording() {
        AtTheRecorder game;
        zentrik::ScriptHeader header;
        header.mapFile = "Ten Gates.map";
        header.unitCount = 2;
        // Ten names are given, the unused slots holding just their numbers, while unitCount says
        // two tanks fight.
        header.names = {"01 hunter", "02 sniper", "03 ", "04 ", "05 ", "06 ", "07 ", "08 ", "09 ", "10 "};
        writeFile(game.dir / "Duel.r3d", zentrik::formatHeader(header) + zentrik::formatEvent('T', 2, 'C', 0, 1) +
                                             "\r\n" + zentrik::formatEvent('T', 2, 'C', 0, 2) + "\r\n");
        // Duel.r3d is written after the recorder first opened, so the screen is opened again to
        // list it before select() looks it up.
        game.window->openRecorder();
        game.select("Duel.r3d");
        const QString details = game.recorder->details();
        QVERIFY(details.contains("Arena: Ten Gates.map"));
        QVERIFY(details.contains("Clicks: 2"));
        QVERIFY(details.contains("01 hunter"));
    }

    // Ten tanks' names run past the room under the buttons: the description
    // scrolls, so its last line can be read too.
    void aLongDescriptionCanBeReadToItsEnd() {
        AtTheRecorder game;
        // The window is shown at a real size, because visibleRegion() is only meaningful for a
        // widget that is on screen.
        game.window->resize(1280, 1024);
        game.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(game.window.get()));
        zentrik::ScriptHeader header;
        header.mapFile = "Ten Gates.map";
        header.unitCount = 10;
        header.names = {"01 hunter", "02 sniper", "03 node_camper", "04 flag_collector", "05 tactician",
                        "06 hunter", "07 sniper", "08 node_camper", "09 flag_collector", "10 last_of_ten"};
        writeFile(game.dir / "Ten.r3d", zentrik::formatHeader(header) + zentrik::formatEvent('T', 10, 'C', 0, 1) + "\r\n");
        game.window->openRecorder();
        game.select("Ten.r3d");
        QVERIFY(game.recorder->details().contains("10 last_of_ten"));
        QScrollArea* area = game.recorder->detailsArea();
        QWidget* text = area->widget();
        // The text widget must be at least as tall as its wrapped text needs at its width;
        // otherwise its last lines would be clipped instead of scrolled to.
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        const QRect shown = text->visibleRegion().boundingRect();
        QVERIFY(!shown.isEmpty());
        // With the scroll bar at its maximum, the visible part must reach the widget's last pixel
        // row, height - 1, so the final name can be read.
        QCOMPARE(shown.bottom(), text->height() - 1);
    }

    void exportsTheSelectedRecordingAsAWebPage_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("message");
        QTest::newRow("a battle") << "Duel.r3d" << true << true << QString();
        QTest::newRow("cancelled") << "Duel.r3d" << false << false << QString();
        // Old Duel.r3d holds only a first line and "old", with no header like formatHeader's, so
        // it is refused with a message and no page is written.
        QTest::newRow("not a battle script") << "Old Duel.r3d" << true << false << "not a battle script";
    }
    void exportsTheSelectedRecordingAsAWebPage() {
        QFETCH(QString, selected);
        QFETCH(bool, chosen);
        QFETCH(bool, written);
        QFETCH(QString, message);
        AtTheRecorder game;
        zentrik::ScriptHeader header;
        header.mapFile = "Ten Gates.map";
        header.unitCount = 2;
        writeFile(game.dir / "Duel.r3d", zentrik::formatHeader(header) + zentrik::formatEvent('T', 2, 'C', 0, 1) + "\r\n");
        game.window->openRecorder();
        game.select(selected);
        // The page is chosen in a separate folder, so its name need not match the proposed one;
        // the title still comes from the recording.
        const std::filesystem::path page = game.dir / "shared" / "duel.html";
        std::filesystem::create_directory(game.dir / "shared");
        // With no file queued, the fake file dialog acts as cancelled.
        if (chosen) game.dialogs.files.push_back(QString::fromStdString(page.string()));
        QTest::mouseClick(game.recorder->exportButton(), Qt::LeftButton);
        // The page is proposed beside the recordings, under the recording's name.
        QCOMPARE(game.dialogs.proposed,
                 QStringList{QString::fromStdString((game.dir / (QFileInfo(selected).completeBaseName().toStdString() +
                                                                 ".html")).string())});
        // A page exists only when a file was chosen and the recording is a battle script.
        QCOMPARE(std::filesystem::exists(page), written);
        if (written) QVERIFY(readFile(page).find("<title>Duel</title>") != std::string::npos);
        if (message.isEmpty()) QVERIFY(game.dialogs.messages.isEmpty());
        else QVERIFY(game.dialogs.messages.size() == 1 && game.dialogs.messages.first().contains(message));
    }

    // Back returns to the setup screen the recorder was opened from.
    void backHidesTheRecorder() {
        AtTheRecorder game;
        QTest::mouseClick(game.recorder->backButton(), Qt::LeftButton);
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Setup);
    }
};

QTEST_MAIN(RecorderTest)
#include "recorder_test.moc"
