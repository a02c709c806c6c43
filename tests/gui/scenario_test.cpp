// Scenario files and the tournament from the setup screen.

#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "gui_fixture.h"
#include "screens/summary_screen.h"
#include "screens/title_screen.h"
#include "setup/roster_panel.h"
#include "setup/setting_controls.h"
#include "setup/setup_screen.h"
#include "shell/game_session.h"
#include "widgets/image_button.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

namespace {

struct OnSetup : Game {
    template <class Prepare>
    explicit OnSetup(Prepare prepare) : Game(prepare) {
        QTest::mouseClick(window->titleScreen()->setupButton(), Qt::LeftButton);
        setup = window->setupScreen();
    }
    // The default setup writes no extra files into the game directory.
    OnSetup() : OnSetup([](GameDirectory&) {}) {}
    SetupScreen* setup;
};

}  // namespace

class ScenarioTest : public QObject {
    Q_OBJECT
private slots:
    void savesTheSetupAsAScenario_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("file");
        // The answers go first to the title prompt, then to the file name prompt; ".scn" is added
        // when the name has no extension.
        QTest::newRow("saved") << QStringList{"Duel at dawn", "duel"} << "duel.scn";
        // An extension given in any case is kept as typed, with no second ".scn" added.
        QTest::newRow("extension kept") << QStringList{"Duel at dawn", "Dawn.SCN"} << "Dawn.SCN";
        // An empty answer to either prompt cancels the save, and no .scn file is left in the
        // directory.
        QTest::newRow("no title") << QStringList{"", "duel"} << "";
        QTest::newRow("no file name") << QStringList{"Duel at dawn", ""} << "";
    }
    void savesTheSetupAsAScenario() {
        QFETCH(QStringList, answers);
        QFETCH(QString, file);
        OnSetup game;
        for (const QString& a : answers) game.dialogs.lines.push_back(a);
        game.setup->scenarioButton("save")->click();
        QCOMPARE(game.dialogs.prompts.first(), QString("Enter Scenario Title:"));
        // The whole game directory is searched, so a scenario saved under any name would be
        // caught.
        if (file.isEmpty()) {
            for (const auto& entry : std::filesystem::directory_iterator(game.dir.path()))
                QVERIFY(entry.path().extension() != ".scn");
            return;
        }
        const std::string saved = readFile(game.dir / file.toStdString());
        QVERIFY(saved.starts_with("title=Duel at dawn\r\n"));
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Setup);
    }

    void loadsAScenarioIntoTheSetup() {
        OnSetup game([](GameDirectory& dir) {
            writeFile(dir / "duel.scn", "title=Duel\r\nunit=" + (dir / "Runner.ai").string() + "\r\nunit=" +
                                            (dir / "sitter.ai").string() + "\r\nammo=50\r\nflagguns=120\r\n"
                                            "mapbackbmp=Open Field\r\n");
        });
        // The fake file dialog returns this path when the load button asks for a file.
        game.dialogs.files.push_back(QString::fromStdString((game.dir / "duel.scn").string()));
        game.setup->scenarioButton("load")->click();
        QCOMPARE(game.window->session().roster.unitCount, 2);
        // The label shows the file's name in lower case without its extension: "Runner.ai" gives
        // "01 runner".
        QCOMPARE(game.setup->roster()->slotLabel(0), QString("01 runner"));
        QCOMPARE(game.setup->field(&zentrik::BattleSettings::startAmmo)->edit()->text(), QString("50"));
        QCOMPARE(game.setup->field(&zentrik::BattleSettings::flagAmmo)->edit()->text(), QString("120"));
        QCOMPARE(game.setup->mapList()->currentText(), QString("Open Field"));
        QVERIFY(game.setup->command("start")->isEnabled());
    }

    void runsATournamentToItsSummary() {
        OnSetup game([](GameDirectory& dir) {
            // sitter.ai is listed twice; the draw message at the end still names it only once.
            writeFile(dir / "tbattle.dat", (dir / "runner.ai").string() + "\r\n" + (dir / "sitter.ai").string() +
                                               "\r\n" + (dir / "sitter.ai").string() + "\r\n");
        });
        QLineEdit* limit = game.setup->field(&zentrik::BattleSettings::clickLimit)->edit();
        limit->setText("5");
        emit limit->textEdited("5");
        // The queued line answers the group-size prompt that the tournament button asks.
        game.dialogs.lines.push_back("2");
        QStringList titles;
        // Every caption change is collected so the test can check the numbering of the
        // tournament's battles afterwards.
        QObject::connect(game.window.get(), &QWidget::windowTitleChanged, [&](const QString& t) { titles << t; });
        game.setup->scenarioButton("tournament")->click();
        QVERIFY(game.dialogs.messages.contains("Tournament is Complete"));
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Summary);
        QVERIFY(game.window->summaryScreen()->text().contains("Battle Results:"));
        QVERIFY(game.setup->tournamentBox()->isChecked());
        // The caption counts the tournament's battles, and the end names who won.
        QVERIFY(titles.filter("Tournament battle 2").size() > 0);
        // No caption may read " of 1".
        QVERIFY(titles.filter(" of 1").isEmpty());
        // Within five clicks nobody wins: the files left share it, each named once.
        QCOMPARE(game.dialogs.messages.last(), QString("The tournament ended in a draw between: sitter.ai, runner.ai"));
    }

    void aTournamentThatCannotBeFoughtSaysWhy_data() {
        QTest::addColumn<QString>("list");  // tbattle.dat; "-": none
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("messages");
        const QString notFought = "No tournament was fought: ";
        QTest::newRow("group size not a number")
            << "runner.ai\r\nsitter.ai\r\n" << "abc"
            << QStringList{notFought + "the group size must be a whole number from 2 to 10."};
        // 1 is below the accepted range of 2 to 10, so it gets the same message as text that is
        // not a number.
        QTest::newRow("group of one") << "runner.ai\r\nsitter.ai\r\n" << "1"
                                      << QStringList{notFought + "the group size must be a whole number from 2 to 10."};
        // When the list is missing or too short, "Tournament is Complete" is still shown before
        // the reason; a bad group size stops the tournament before that message.
        QTest::newRow("no list") << "-" << "2"
                                 << QStringList{"Tournament is Complete",
                                                notFought + "tbattle.dat could not be read. List the A.I. files of the "
                                                            "tournament in it, one per line."};
        QTest::newRow("one file") << "runner.ai\r\n" << "2"
                                  << QStringList{"Tournament is Complete",
                                                 notFought + "tbattle.dat names fewer than two A.I. files."};
    }
    void aTournamentThatCannotBeFoughtSaysWhy() {
        QFETCH(QString, list);
        QFETCH(QString, group);
        QFETCH(QStringList, messages);
        // The lambda captures list by reference, which is safe because it runs inside the Game
        // constructor while list is still alive.
        OnSetup game([&](GameDirectory& dir) {
            if (list != "-") writeFile(dir / "tbattle.dat", list.toStdString());
        });
        game.dialogs.lines.push_back(group);
        game.setup->scenarioButton("tournament")->click();
        // The whole message list is compared, so an extra or reordered message fails the row.
        QCOMPARE(game.dialogs.messages, messages);
        QCOMPARE(game.window->currentScreen(), MainWindow::Screen::Setup);
        // Nothing was fought, so the screen stays on setup, yet the tournament box is left
        // checked.
        QVERIFY(game.setup->tournamentBox()->isChecked());
    }
};

QTEST_MAIN(ScenarioTest)
#include "scenario_test.moc"
