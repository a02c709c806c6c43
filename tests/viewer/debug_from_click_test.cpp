// "Debug from click N" in the viewer: a battle of the sample bots is fought
// by the engine with its card beside its script. The game played again from
// the card to the end of click N has every unit on the cell, with the heading
// and alive or dead, that the viewer shows at click N; the menu action hands
// the game the card and the click on show as an argument list, is enabled
// only beside a card, and tells a changed program instead of starting the game.
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/battle.h"
#include "core/battle_stepper.h"
#include "core/host.h"
#include "data/game_files.h"
#include "data/load_list.h"
#include "data/startup_settings.h"
#include "debug_launch.h"
#include "language/ai_file.h"
#include "language/debug_session.h"
#include "main_window.h"
#include "playback.h"
#include "replay/battle_card.h"
#include "replay/battle_from_card.h"
#include "script_model.h"

using namespace zentq3d;

namespace {

// One unit's cell, heading and life, in one form for both the game and the viewer, so the two
// lists compare with ==.
struct UnitAt {
    int column = 0, row = 0, heading = 0;
    bool alive = false;
    bool operator==(const UnitAt&) const = default;
};
using Units = std::vector<UnitAt>;

// Reads the file's bytes unchanged, line ends included; a file that cannot be opened gives an
// empty string.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The CR LF text a player's editor saves.
std::string withCrLf(const std::string& text) {
    // Each LF gains a CR before it and any CR already there is dropped, so "a\r\nb" and "a\nb"
    // both become "a\r\nb".
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        if (c != '\r') out += c;
    }
    return out;
}

// A copy of the game directory with six sample bots, and the battle they
// fought on Tank Base 1 (two of them killed) with its script "duel.dat" and
// card beside it.
class RecordedHome {
public:
    RecordedHome() {
        home = dir.path().toStdString();
        // The game directory is copied whole, so the programs, script and card are written inside
        // the temporary directory.
        std::filesystem::copy(ZENTRIK_GAME_DIR, home, std::filesystem::copy_options::recursive);
        files = *zentrik::readGameFiles(home);
        // Seed 1 is fixed, so whatever writeAiFile draws from it is the same on every run.
        zentrik::Random random(1);
        zentrik::Battle b(files.blob.params, host, home, 3);
        zentrik::SetupSettings setup = zentrik::commandLineSettings(files.blob, [](const std::string&) {});
        // A 400-click limit keeps the battle short; the first test still needs more than 100
        // clicks.
        setup.set("clickLimit", "400");
        b.settings = setup.capture();
        b.tournamentBoxTicked = b.settings.tournamentOptions;
        b.map = zentrik::startupMapSelection(files.loadList);
        b.map.mapTitle = "Tank Base 1";
        zentrik::selectMap(b.map, files.mapList);
        const char* bots[] = {"hunter", "sniper", "minelayer", "cloaked_raider", "tactician", "flag_collector"};
        for (std::size_t i = 0; i < std::size(bots); ++i) {
            programs.push_back(home / (std::string(bots[i]) + ".ai"));
            // Each bot's plain text gets CR LF line ends, as a player's editor saves it, before it
            // is written as a program file.
            const std::string plain = readText(ZENTRIK_GAME_DIR "/../bots/" + std::string(bots[i]) + ".txt");
            zentrik::writeAiFile(programs.back(), withCrLf(plain), zentrik::AiLayout::Current, random);
            b.roster.rosterFile[i] = programs.back().string();
        }
        b.roster.unitCount = static_cast<int>(std::size(bots));
        b.scriptPath = script = home / "duel.dat";
        // fought is true only when the battle runs to completion; initTestCase fails when it is
        // false.
        fought = zentrik::startBattle(b) == zentrik::StartOutcome::Completed;
        units = b.roster.unitCount;
    }

    // Declared first, so the directory exists before the body copies into it and is removed only
    // after the other members are gone.
    QTemporaryDir dir;
    std::filesystem::path home, script;
    std::vector<std::filesystem::path> programs;
    zentrik::GameFiles files;
    zentrik::Host host;
    bool fought = false;
    int units = 0;
};

// Takes the units' places when the battle stands still, then ends it.
class UnitsAtTheStop final : public zentrik::DebugFrontEnd {
public:
    Units units;
    int click = -1;
    // Records the click and each unit, counted from 1, at the pause, then asks the session to
    // quit; click stays -1 if paused is never called.
    void paused(zentrik::DebugSession& session, zentrik::Battle& b, const zentrik::DebugPause&) override {
        click = b.clickCount;
        units.clear();
        for (int n = 1; n <= b.unitCount; ++n) {
            const zentrik::Unit& u = b.unit(n);
            units.push_back({b.columnOf(u), b.rowOf(u), u.heading, u.outOfBattle == 0});
        }
        session.quit();
    }
};

// Viewer units are counted from 0 and game units from 1, so list entry k is unit k + 1 in both.
Units viewerUnits(const BattleState& state, int count) {
    Units units;
    for (int k = 0; k < count; ++k) {
        const UnitState& u = state.unit(k);
        units.push_back({u.column, u.row, u.heading, u.alive});
    }
    return units;
}

// Prints each unit as (column,row), its heading and alive or dead, for a failure message.
QString describe(const Units& units) {
    QStringList out;
    for (const UnitAt& u : units)
        out << QString("(%1,%2) h%3 %4").arg(u.column).arg(u.row).arg(u.heading).arg(u.alive ? "alive" : "dead");
    return out.join(' ');
}

}  // namespace

class DebugFromClickTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theGameHasTheViewersUnitsAtClickN();
    void theLaunchIsAnArgumentListBesideTheViewer();
    void theActionHandsTheGameTheClickOnShow();
    void aChangedProgramIsToldAndNothingStarts();

private:
    // Built once in initTestCase and shared by each test after it; the later tests change files in
    // its directory.
    std::unique_ptr<RecordedHome> recorded_;
};

void DebugFromClickTest::initTestCase() {
    recorded_ = std::make_unique<RecordedHome>();
    QVERIFY(recorded_->fought);
}

void DebugFromClickTest::theGameHasTheViewersUnitsAtClickN() {
    RecordedHome& r = *recorded_;
    // The viewer's model reads the recorded script, and the card beside it gives the battle's
    // setup and seed.
    const ScriptModel model = ScriptModel::fromText(readText(r.script));
    QVERIFY(model.clickCount() > 100);
    const zentrik::Loaded<zentrik::BattleFromCard> card =
        zentrik::battleFromCard(zentrik::battleCardPath(r.script), r.files);
    QVERIFY2(card, card ? "" : card.error().text().c_str());
    // The first death is looked at from both sides.
    QVERIFY(!model.deaths().empty());
    const int death = model.deaths().front().step;
    int deadSeen = 0;
    // Clicks at the start, just before and at the first death, halfway and at the last click, so
    // each check sees the battle at a different stage.
    for (int click : {1, 2, 37, death - 1, death, model.clickCount() / 2, model.clickCount()}) {
        // A fresh battle for each click, made from the card's setup and seed, so no state carries
        // from one check to the next.
        zentrik::Battle again(r.files.blob.params, r.host, r.home, card->setup, card->seed);
        again.scriptTarget = zentrik::ScriptTarget::None;
        UnitsAtTheStop stop;
        zentrik::DebugSession session;
        session.runToClick(click);
        zentrik::BattleStepper stepper(again);
        stepper.attach(session);
        zentrik::playToEnd(stepper, &stop);
        // The pause must fall on the click asked for; -1 here means the game never stopped.
        QCOMPARE(stop.click, click);
        const Units shown = viewerUnits(model.stateAt(click), r.units);
        QVERIFY2(stop.units == shown, qPrintable(QString("click %1: game %2, viewer %3")
                                                     .arg(click)
                                                     .arg(describe(stop.units), describe(shown))));
        for (const UnitAt& u : shown) deadSeen += !u.alive;
    }
    // At least one checked click must show a dead unit, so the alive flag is compared in both
    // states.
    QVERIFY(deadSeen > 0);
}

void DebugFromClickTest::theLaunchIsAnArgumentListBesideTheViewer() {
    // A card path with spaces and a semicolon stays one argument, unchanged, and the program is
    // the game beside the given folder.
    const GameLaunch launch = debugFromClickLaunch("/games/zentrik", "/records/Big Win; rm -rf.card.json", 40);
#ifdef Q_OS_WIN
    QCOMPARE(launch.program, QString("/games/zentrik/zentrik.exe"));
#else
    QCOMPARE(launch.program, QString("/games/zentrik/zentrik"));
#endif
    QCOMPARE(launch.arguments,
             QStringList({"--debug-card", "/records/Big Win; rm -rf.card.json", "--debug-click", "40"}));
    // A relative card path is made absolute against the current directory.
    QCOMPARE(debugFromClickLaunch("/g", "duel.card.json", 0).arguments.at(1),
             QDir::current().absoluteFilePath("duel.card.json"));
    QCOMPARE(cardBeside(QString::fromStdString(recorded_->script.string())),
             std::optional<QString>(QString::fromStdString((recorded_->home / "duel.card.json").string())));
    QCOMPARE(cardBeside(QString::fromStdString((recorded_->home / "default.dat").string())), std::nullopt);
}

void DebugFromClickTest::theActionHandsTheGameTheClickOnShow() {
    RecordedHome& r = *recorded_;
    MainWindow window(false);
    std::vector<GameLaunch> started;
    // The launcher records each launch and reports success, so no game process starts.
    window.setGame(QString::fromStdString(r.home.string()), [&](const GameLaunch& l) {
        started.push_back(l);
        return true;
    });
    QVERIFY(!window.debugFromClickAction()->isEnabled());
    // A script without a card: nothing to debug from.
    std::filesystem::copy_file(r.script, r.home / "bare.dat", std::filesystem::copy_options::overwrite_existing);
    QVERIFY(window.openFile(QString::fromStdString((r.home / "bare.dat").string())));
    QVERIFY(!window.debugFromClickAction()->isEnabled());

    QVERIFY(window.openFile(QString::fromStdString(r.script.string())));
    QVERIFY(window.debugFromClickAction()->isEnabled());
    window.playback()->seek(57);
    QCOMPARE(window.debugFromClickAction()->text(), QString("Debug from click 57"));
    window.debugFromClickAction()->trigger();
    QCOMPARE(started.size(), std::size_t{1});
    QCOMPARE(started[0].arguments,
             QStringList({"--debug-card", QString::fromStdString((r.home / "duel.card.json").string()), "--debug-click",
                          "57"}));
    QVERIFY(window.findChildren<QMessageBox*>().isEmpty());
    // At the end (the final scores after the last click) the last click is the one on show.
    window.playback()->seek(window.playback()->lastStep());
    window.debugFromClickAction()->trigger();
    QCOMPARE(started.back().arguments.last(), QString::number(window.model().clickCount()));
}

void DebugFromClickTest::aChangedProgramIsToldAndNothingStarts() {
    RecordedHome& r = *recorded_;
    // Appending CR LF changes the third program's bytes after the battle; its old text is kept to
    // put back.
    const std::string kept = readText(r.programs[2]);
    std::ofstream(r.programs[2], std::ios::app) << "\r\n";
    MainWindow window(false);
    bool started = false;
    window.setGame(QString::fromStdString(r.home.string()), [&](const GameLaunch&) { return started = true; });
    QVERIFY(window.openFile(QString::fromStdString(r.script.string())));
    window.debugFromClickAction()->trigger();
    // The program is restored right after the trigger and before any check, so a failing check
    // cannot leave it changed.
    std::ofstream(r.programs[2], std::ios::binary | std::ios::trunc) << kept;
    QVERIFY(!started);
    const QList<QMessageBox*> boxes = window.findChildren<QMessageBox*>();
    // Exactly one message box names the changed program, and the status line says the same.
    QCOMPARE(boxes.size(), 1);
    const QString told = boxes[0]->text();
    QVERIFY2(told.contains(QString("program \"%1\" has changed since the battle")
                               .arg(QString::fromStdString(r.programs[2].string()))),
             qPrintable(told));
    QVERIFY(window.statusText().contains("has changed since the battle"));
}

QTEST_MAIN(DebugFromClickTest)
#include "debug_from_click_test.moc"
