// Real battles of the sample bots, fought by the engine and replayed from
// their scripts: at every click mark the flags, mines and trees and each
// unit's cell, heading and alive state rebuilt from the script must be the
// engine's at that mark, and its
// figures the engine's at the end of the unit's turn in that click (the
// moment its status records were written).
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <set>
#include <sstream>

#include "core/battle.h"
#include "core/battle_driver.h"
#include "core/host.h"
#include "data/load_list.h"
#include "data/map_list.h"
#include "data/parameter_file.h"
#include "data/startup_settings.h"
#include "language/ai_file.h"
#include "script_model.h"

namespace {

using zentq3d::BattleState;
using zentq3d::Figures;
using zentq3d::kUnits;

// One unit as the engine left it at a click mark. Cell, heading and alive state are read when that
// click's 'T' record is written. The figures are copied from the unit's latest 'S' 'H' record, so
// a unit with no status records yet keeps zeroed figures.
struct UnitMark {
    int column = 0, row = 0, heading = 0;
    bool alive = false;
    Figures figures;
};
// The flags, mines and trees of every cell: 'F', 'M', 'T' or a blank.
using Items = std::array<char, zentq3d::kColumns * zentq3d::kRows>;
// Everything compared at one click: kUnits unit slots and one item letter per cell. Cells are
// stored row by row at index r * kColumns + c, the same layout that differences() reads back.
struct ClickMark {
    std::array<UnitMark, kUnits> units;
    Items items;
};

// Any code other than the three listed becomes a blank, so such ground compares as an empty cell.
char itemOf(int code) { return code == 30 ? 'F' : code == 40 ? 'M' : code == 50 ? 'T' : ' '; }
// Gives the same letters as the code overload, so a rebuilt cell and an engine cell match only
// when they hold the same item.
char itemOf(zentq3d::Ground g) {
    using zentq3d::Ground;
    return g == Ground::Flag ? 'F' : g == Ground::Mine ? 'M' : g == Ground::Tree ? 'T' : ' ';
}

// Reads the whole file as bytes. A file that cannot be opened yields an empty string, and fight()
// treats that as a missing bot.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The CR LF text a player's editor saves.
std::string withCrLf(const std::string& text) {
    // Every LF gets a CR before it and existing CRs are dropped, so CR LF input is not doubled.
    // For example, "a\r\nb" becomes "a\r\nb\r\n", because a final CR LF is always appended.
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        if (c != '\r') out += c;
    }
    return out + "\r\n";
}

// The braces fill Figures in this order: score, damage, fuel, ammo, burn, heat.
Figures figuresOf(const zentrik::Unit& u) { return {u.score, u.damage, u.fuel, u.ammo, u.burn, u.heat}; }

// Fights one battle as the command-line runner does and keeps the engine's
// own state at every click mark.
class RecordedBattle {
public:
    // One entry per 'T' record, in the order the engine wrote them; the test reads click n at
    // index n - 1.
    std::vector<ClickMark> marks;
    // Engine scores once startBattle returns; index k holds unit k + 1.
    std::array<long, kUnits> finalScores{};
    // Each key is the record's type letter followed by its action letter.
    std::set<std::string> kinds;  // every type and action seen
    // Where the engine writes its script; the test reads it back after fight() returns.
    std::string scriptPath;

    // Returns false when a data file is missing, a setting or bot file cannot be written, or the
    // battle does not complete. Both set() and writeAiFile() count a truthy result as failure.
    bool fight(const QString& dir, const QStringList& bots, const char* mapTitle, uint64_t seed, int clicks) {
        const std::filesystem::path home = ZENTRIK_BIN_DIR;
        auto blob = zentrik::readParameterFile(home / zentrik::kParameterFile);
        auto loadList = zentrik::readLoadList(home / zentrik::kLoadListFile);
        auto mapList = zentrik::readMapList(home / zentrik::kMapListFile);
        if (!blob || !loadList || !mapList) return false;
        zentrik::SetupSettings setup = zentrik::commandLineSettings(*blob, [](const std::string&) {});
        if (setup.set("clickLimit", std::to_string(clicks))) return false;
        zentrik::Host host;
        zentrik::Battle b(blob->params, host, home, seed);
        // mode3D is set after capture(), because the assignment from capture() would otherwise
        // overwrite it.
        b.settings = setup.capture();
        b.tournamentBoxTicked = b.settings.tournamentOptions;
        b.settings.mode3D = true;
        // The startup selection fills in the other map fields; only the title is replaced before
        // selectMap() looks it up in the map list.
        b.map = zentrik::startupMapSelection(*loadList);
        b.map.mapTitle = mapTitle;
        zentrik::selectMap(b.map, *mapList);
        // One generator, seeded like the battle, is shared by every writeAiFile() call in roster
        // order.
        zentrik::Random random(seed);
        for (int i = 0; i < bots.size(); ++i) {
            const std::string plain = readText(ZENTRIK_GAME_DIR "/../bots/" + bots[i].toStdString() + ".txt");
            const std::string file = (dir + "/" + bots[i] + ".ai").toStdString();
            // An empty source fails the fight as well as a failed write; the bot is saved with CR
            // LF line ends as a player's editor would save it.
            if (plain.empty() || zentrik::writeAiFile(file, withCrLf(plain), zentrik::AiLayout::Current, random))
                return false;
            b.roster.rosterFile[static_cast<std::size_t>(i)] = file;
        }
        b.roster.unitCount = static_cast<int>(bots.size());
        b.roster.markedUnit = b.settings.markedUnit;
        scriptPath = (dir + "/3DBattle.dat").toStdString();
        b.scriptPath = scriptPath;

        // Kept up to date at each status 'H' record and copied into every later mark until that
        // unit's next 'H' record.
        std::array<Figures, kUnits> afterTurn{};
        // Runs for each record as the engine writes it; the last two arguments are ignored. Record
        // ids and mark slots count from 0, while b.unit() counts from 1, hence id + 1.
        b.script.setListener([&](char type, int id, char action, int, int) {
            kinds.insert(std::string{type, action});
            if (type == 'S' && action == 'H') afterTurn[static_cast<std::size_t>(id)] = figuresOf(b.unit(id + 1));
            if (type != 'T') return;
            ClickMark mark;
            // All kUnits slots are filled even when fewer bots fight; differences() compares only
            // the first `units` of them.
            for (int k = 0; k < kUnits; ++k) {
                const zentrik::Unit& u = b.unit(k + 1);
                mark.units[static_cast<std::size_t>(k)] = {b.columnOf(u), b.rowOf(u), u.heading, u.outOfBattle == 0,
                                                           afterTurn[static_cast<std::size_t>(k)]};
            }
            for (int r = 0; r < zentq3d::kRows; ++r)
                for (int c = 0; c < zentq3d::kColumns; ++c)
                    mark.items[static_cast<std::size_t>(r * zentq3d::kColumns + c)] = itemOf(b.arena.at(c, r));
            marks.push_back(mark);
        });
        // The listener fires during startBattle(), so the marks are complete once it returns
        // Completed.
        if (zentrik::startBattle(b) != zentrik::StartOutcome::Completed) return false;
        for (int k = 0; k < kUnits; ++k) finalScores[static_cast<std::size_t>(k)] = b.unit(k + 1).score;
        return true;
    }
};

// Returns every mismatch joined by "; ", or an empty string when they agree. Positions show the
// rebuilt value first and the engine's second. Figures are compared whole with ==, so the message
// does not say which figure differs.
QString differences(const BattleState& s, const ClickMark& mark, int units) {
    QStringList out;
    for (int k = 0; k < units; ++k) {
        const zentq3d::UnitState& u = s.unit(k);
        const UnitMark& m = mark.units[static_cast<std::size_t>(k)];
        if (u.column != m.column || u.row != m.row)
            out << QString("unit %1 at (%2, %3), engine (%4, %5)").arg(k).arg(u.column).arg(u.row).arg(m.column).arg(m.row);
        if (u.heading != m.heading) out << QString("unit %1 heading %2, engine %3").arg(k).arg(u.heading).arg(m.heading);
        if (u.alive != m.alive) out << QString("unit %1 alive %2, engine %3").arg(k).arg(u.alive).arg(m.alive);
        if (!(u.figures == m.figures)) out << QString("unit %1 figures differ").arg(k);
    }
    for (int r = 0; r < zentq3d::kRows; ++r)
        for (int c = 0; c < zentq3d::kColumns; ++c)
            if (itemOf(s.cell(c, r).ground) != mark.items[static_cast<std::size_t>(r * zentq3d::kColumns + c)])
                out << QString("cell (%1, %2) differs").arg(c).arg(r);
    return out.join("; ");
}

}  // namespace

class EngineReplayTest : public QObject {
    Q_OBJECT

private slots:
    void replayMatchesTheEngine_data();
    void replayMatchesTheEngine();
};

void EngineReplayTest::replayMatchesTheEngine_data() {
    QTest::addColumn<QStringList>("bots");
    QTest::addColumn<QString>("map");
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("clicks");
    // Each row gives the bots, a map title from the map list, the seed and the click limit. The
    // ten-bot row needs kUnits of at least ten, because differences() indexes mark.units up to
    // units - 1.
    QTest::newRow("six bots on Tank Base 1")
        << QStringList{"hunter", "sniper", "minelayer", "cloaked_raider", "tactician", "flag_collector"}
        << "Tank Base 1" << 3 << 500;
    QTest::newRow("ten bots in Deep Forest")
        << QStringList{"hive_commander", "hive_guard", "team_scout", "team_tanker", "node_camper",
                       "hunter", "sniper", "minelayer", "cloaked_raider", "tactician"}
        << "Deep Forest" << 5 << 300;
    QTest::newRow("four bots in the Labyrinth")
        << QStringList{"hunter", "tactician", "minelayer", "team_tanker"} << "Labyrinth" << 11 << 400;
    QTest::newRow("grenades at the Ten Gates")
        << QStringList{"tactician", "team_scout", "team_tanker", "hunter", "node_camper"} << "Ten Gates" << 4 << 800;
    QTest::newRow("duel on the Open Field") << QStringList{"sniper", "cloaked_raider"} << "Open Field" << 2 << 500;
}

void EngineReplayTest::replayMatchesTheEngine() {
    QFETCH(QStringList, bots);
    QFETCH(QString, map);
    QFETCH(int, seed);
    QFETCH(int, clicks);
    QTemporaryDir dir;
    RecordedBattle battle;
    // The temporary string from toStdString() lasts until the end of this statement, so c_str()
    // stays valid for the whole fight() call.
    QVERIFY(battle.fight(dir.path(), bots, map.toStdString().c_str(), static_cast<uint64_t>(seed), clicks));
    const zentq3d::ScriptModel m = zentq3d::ScriptModel::fromText(readText(battle.scriptPath));
    QVERIFY2(m.problem().empty(), m.problem().c_str());
    // Marks and clicks must line up one to one: one mark for each click of the script.
    QCOMPARE(m.clickCount(), static_cast<int>(battle.marks.size()));
    QVERIFY(m.clickCount() > 0);
    const int units = static_cast<int>(bots.size());
    // Forwards as a player watches, then backwards from the end.
    for (int step = 1; step <= m.clickCount(); ++step) {
        const QString diff = differences(m.stateAt(step), battle.marks[static_cast<std::size_t>(step - 1)], units);
        QVERIFY2(diff.isEmpty(), qPrintable(QString("click %1: %2").arg(step).arg(diff)));
    }
    // Walks back in strides of seven, for example 300, 293, … 6 for 300 clicks, so that stateAt()
    // is also asked out of order.
    for (int step = m.clickCount(); step >= 1; step -= 7)
        QVERIFY(differences(m.stateAt(step), battle.marks[static_cast<std::size_t>(step - 1)], units).isEmpty());
    // Every fighting unit must carry a final score at the last step, equal to the engine's score
    // after the battle.
    const BattleState end = m.stateAt(m.lastStep());
    for (int k = 0; k < units; ++k) {
        QVERIFY(end.unit(k).finalScore);
        QCOMPARE(end.unit(k).figures.score, battle.finalScores[static_cast<std::size_t>(k)]);
    }
    // The record kinds are only printed, not checked, to show which types the battles wrote.
    QStringList seen;
    for (const std::string& k : battle.kinds) seen << QString::fromStdString(k);
    qInfo("%d clicks, records seen: %s", m.clickCount(), qPrintable(seen.join(' ')));
}

QTEST_GUILESS_MAIN(EngineReplayTest)
#include "engine_replay_test.moc"
