// The battle settings on the setup screen: every entry rule and message, the
// sliders, the switches and the settings string kept beside the program.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "gui_fixture.h"
#include "screens/title_screen.h"
#include "setup/roster_panel.h"
#include "setup/setting_controls.h"
#include "setup/setup_screen.h"
#include "shell/game_session.h"
#include "widgets/image_button.h"
#include "sound/effect_players.h"

using namespace zentrik;
using namespace zentrik::gui;
using namespace zentrik::gui::test;

namespace {

// A Game that has already clicked from the title screen to the setup screen. setup is only filled
// in after that click, so it is valid once the constructor is done.
struct OnSetup : Game {
    OnSetup() {
        QTest::mouseClick(window->titleScreen()->setupButton(), Qt::LeftButton);
        setup = window->setupScreen();
    }
    // The field of the setting a row names as `--set` does.
    NumericField* field(const QString& name) const {
        // The name must be a row of the number settings table, since the found row is dereferenced
        // without a check. Its field member then selects the screen's control.
        return setup->field(zentrik::numberSettingNamed(name.toStdString())->field);
    }
    // A text put into the field as a player pastes it.
    void paste(const QString& name, const QString& text) {
        QLineEdit* edit = field(name)->edit();
        // The whole text arrives at once, as in a paste, rather than key by key. textEdited is
        // emitted by hand because setText does not send it, and the field only applies its rules
        // on that signal.
        edit->setText(text);
        emit edit->textEdited(text);
    }
    SetupScreen* setup;
};

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a setting, the text put in, the text the field must show afterwards and the
    // one message expected, empty for none. For example, flagAmmo given 12000 shows 9999 with a
    // message; nodePoints given 0 falls back to 10 silently; flagFuel given "12.6" is rounded to
    // 13; clickLimit given 40000 shows 0.
    void entriesFollowTheirRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("flag ammo above 9999") << "flagAmmo" << "12000" << "9999" << "9999 is the Maximum allowed.(t3)";
        QTest::newRow("flag fuel above 9999") << "flagFuel" << "12000" << "9999" << "9999 is the Maximum allowed.(t2)";
        QTest::newRow("node ammo above 99") << "nodeAmmo" << "150" << "99" << "99 is the Maximum allowed.(t20)";
        QTest::newRow("node fuel above 9999") << "nodeFuel" << "10000" << "9999" << "9999 is the Maximum allowed.(t7)";
        QTest::newRow("node points above 9999") << "nodePoints" << "12000" << "9999" << "9999 is the Maximum allowed.(t4)";
        QTest::newRow("node points 0 is its default") << "nodePoints" << "0" << "10" << "";
        QTest::newRow("start ammo below 0 is its default") << "startAmmo" << "-5" << "30" << "";
        QTest::newRow("max damage above 99") << "maxDamage" << "150" << "99" << "99 is the Maximum allowed.(t8)";
        QTest::newRow("start fuel beyond its slider") << "startFuel" << "99999" << "2500" << "";
        QTest::newRow("overheat above 500") << "overheatLimit" << "600" << "500" << "";
        QTest::newRow("overheat 0") << "overheatLimit" << "0" << "1" << "";
        QTest::newRow("flag fuel without digits") << "flagFuel" << "abc" << "0" << "";
        QTest::newRow("flag fuel rounded") << "flagFuel" << "12.6" << "13" << "";
        QTest::newRow("click limit beyond 16 bits") << "clickLimit" << "40000" << "0" << "";
        QTest::newRow("node column above 43") << "nodeColumn" << "50" << "43" << "";
        QTest::newRow("node row below 1") << "nodeRow" << "0" << "1" << "";
        QTest::newRow("battles held at 1 by 3D") << "battlesRequested" << "5" << "1" << "";
    }
    // Each row starts a fresh game, so messages from earlier rows cannot pile up. A field's
    // slider, where it has one, must hold the same number as its text.
    void entriesFollowTheirRules() {
        QFETCH(QString, field);
        QFETCH(QString, entered);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        OnSetup game;
        game.paste(field, entered);
        NumericField* f = game.field(field);
        QCOMPARE(f->edit()->text(), shown);
        if (f->slider()) QCOMPARE(f->slider()->value(), shown.toInt());
        QCOMPARE(game.dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // selectAll makes the typed keys replace the text. Of "120" only "12" stays, because the field
    // holds two characters; the session's value follows the shown text, 12.
    void typingIsLimitedToTheFieldsLength() {
        OnSetup game;
        QLineEdit* edit = game.setup->field(&BattleSettings::startAmmo)->edit();
        edit->selectAll();
        QTest::keyClicks(edit, "120");
        QCOMPARE(edit->text(), QString("12"));
        QCOMPARE(game.window->session().settings.numeric(&BattleSettings::startAmmo).value(), 12);
    }

    // Typed letters leave 0 in the field. Two line prompts are then answered in order, and the
    // saved scenario is expected under the second answer, with flagfill=0 on a CRLF-ended line of
    // its own.
    void lettersTypedIntoANumberLeaveTheNumber() {
        OnSetup game;
        QLineEdit* edit = game.setup->field(&BattleSettings::flagFuel)->edit();
        edit->selectAll();
        QTest::keyClicks(edit, "abc");
        QCOMPARE(edit->text(), QString("0"));
        game.dialogs.lines = {QString("Letters"), QString("letters")};
        game.setup->scenarioButton("save")->click();
        QVERIFY(QString::fromStdString(readFile(game.dir / "letters.scn")).contains("\r\nflagfill=0\r\n"));
    }

    // Moving the slider updates both the text and the settings the session captures, without any
    // text edit.
    void aSliderWritesItsValueIntoTheText() {
        OnSetup game;
        game.setup->field(&BattleSettings::flagAmmo)->slider()->setValue(250);
        QCOMPARE(game.setup->field(&BattleSettings::flagAmmo)->edit()->text(), QString("250"));
        QCOMPARE(game.window->session().settings.capture().flagAmmo, 250);
    }

    // 12 is held at 10. Unit 10's light is index 9, so the lights count from 0, and the first
    // light stays unlit.
    void theMarkedUnitMovesTheMarkerLight() {
        OnSetup game;
        game.paste("markedUnit", "12");
        QCOMPARE(game.setup->field(&BattleSettings::markedUnit)->edit()->text(), QString("10"));
        QCOMPARE(game.setup->roster()->lightState(9), QString("marked"));
        QCOMPARE(game.setup->roster()->lightState(0), QString("unlit"));
    }

    // Positions count from 1 in settings.dat; sound is its first character, roaming its 24th.
    void switchesAreKeptBesideTheProgram_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        QTest::newRow("sound") << "soundOn" << 1;
        QTest::newRow("debug") << "debugOn" << 2;
        QTest::newRow("names") << "showNames" << 3;
        QTest::newRow("IFF") << "disableIff" << 6;
        QTest::newRow("blood mode") << "bloodMode" << 9;
        QTest::newRow("overheat") << "disableOverheat" << 15;
        QTest::newRow("roaming") << "endWhenNoMovement" << 24;
    }
    // A single click writes settings.dat at once: 28 characters with '1' at the switch's position.
    // Four ones in total: the clicked switch and three already on. The 28th character, index 27,
    // is the 3D mode.
    void switchesAreKeptBesideTheProgram() {
        QFETCH(QString, name);
        QFETCH(int, position);
        OnSetup game;
        game.setup->switchBox(zentrik::switchSettingNamed(name.toStdString())->field)->click();
        const std::string stored = readFile(game.dir / "settings.dat");
        QCOMPARE(stored.size(), std::size_t(28));
        QCOMPARE(stored[static_cast<std::size_t>(position - 1)], '1');
        QCOMPARE(std::count(stored.begin(), stored.end(), '1'), 4);  // with the two resolutions and 3D
        QCOMPARE(stored[27], '1');
    }

    // The node's column and row fields start disabled and are enabled only by placing the node by
    // hand. Turning the node off clears placing by hand and disables the fields again, so the two
    // switches are never both on.
    void theNodeIsEitherOffOrPlacedByHand() {
        OnSetup game;
        SwitchBox* disable = game.setup->switchBox(&BattleSettings::disableNode);
        SwitchBox* position = game.setup->switchBox(&BattleSettings::positionNode);
        QVERIFY(!game.setup->field(&BattleSettings::nodeColumn)->isEnabled());
        position->click();
        QVERIFY(position->isChecked());
        QVERIFY(game.setup->field(&BattleSettings::nodeColumn)->isEnabled());
        QVERIFY(game.setup->field(&BattleSettings::nodeRow)->isEnabled());
        disable->click();
        QVERIFY(disable->isChecked());
        QVERIFY(!position->isChecked());
        QVERIFY(!game.setup->field(&BattleSettings::nodeRow)->isEnabled());
    }

    // In 2D the count of battles can be 4; choosing 3D brings it back to 1 and puts the session in
    // 3D mode.
    void choosing3DHoldsOneBattle() {
        OnSetup game;
        game.setup->mode2DButton()->click();
        game.paste("battlesRequested", "4");
        QCOMPARE(game.setup->field(&BattleSettings::battlesRequested)->edit()->text(), QString("4"));
        game.setup->mode3DButton()->click();
        QCOMPARE(game.setup->field(&BattleSettings::battlesRequested)->edit()->text(), QString("1"));
        QVERIFY(game.window->session().settings.mode3D());
    }

    // The switch plays exactly one effect, sound number 6, the number the sound test routes as
    // "command".
    void theDebugSwitchPlaysTheCommandSound() {
        OnSetup game;
        QSignalSpy sounds(game.window->effects(), &EffectPlayers::played);
        game.setup->switchBox(&BattleSettings::debugOn)->click();
        QCOMPARE(sounds.count(), 1);
        QCOMPARE(sounds.first().at(0).toInt(), 6);
    }

    // The box starts checked while the setting is off. Two clicks leave the box as it started yet
    // turn the setting on, so the setting follows the clicks, not the box. openSetup clears the
    // setting and checks the box again.
    void tournamentSettingsFollowTheBoxAndClearWhenTheScreenOpens() {
        OnSetup game;
        zentrik::SetupSettings& settings = game.window->session().settings;
        QVERIFY(game.setup->tournamentBox()->isChecked());
        QCOMPARE(settings.switchOn(&BattleSettings::tournamentOptions), false);
        game.setup->tournamentBox()->click();
        game.setup->tournamentBox()->click();
        QCOMPARE(settings.switchOn(&BattleSettings::tournamentOptions), true);
        game.window->openSetup();
        QCOMPARE(settings.switchOn(&BattleSettings::tournamentOptions), false);
        QVERIFY(game.setup->tournamentBox()->isChecked());
    }

    // The other settings panel is hidden when the screen opens; the overheat limit is one of the
    // controls it shows.
    void otherSettingsOpenOnRequest() {
        OnSetup game;
        QVERIFY(!game.setup->otherSettingsShown());
        game.setup->otherSettingsButton()->click();
        QVERIFY(game.setup->otherSettingsShown());
        QVERIFY(game.setup->field(&BattleSettings::overheatLimit)->isVisible());
    }

    // Every row of the settings table has its control, captioned as the table says.
    void everySettingHasItsControl() {
        // Every QLabel text on the screen is gathered, so a caption only has to appear on some
        // label, not on one beside its field.
        OnSetup game;
        QStringList labels;
        for (const QLabel* label : game.setup->findChildren<QLabel*>()) labels << label->text();
        // A string_view need not end in a zero, so its size is passed along with its data.
        auto text = [](std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); };
        for (const NumberSetting& s : kNumberSettings) {
            QVERIFY2(game.setup->field(s.field), s.name.data());
            if (!s.caption.empty()) QVERIFY2(labels.contains(text(s.caption)), s.name.data());
        }
        for (const SwitchSetting& s : kSwitchSettings) {
            // The tournament row is the only one with a box of its own; every other switch is a
            // SwitchBox, taken here as a QCheckBox so both cases share the text check.
            const QCheckBox* box = s.field == &BattleSettings::tournamentOptions
                                       ? game.setup->tournamentBox()
                                       : static_cast<const QCheckBox*>(game.setup->switchBox(s.field));
            QVERIFY2(box, s.name.data());
            QCOMPARE(box->text(), text(s.caption));
        }
    }
};

// QTEST_MAIN builds the application and runs every private slot, each data row separately.
QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
