// The replay model on small scripts written by hand: the arena and the units
// from the header, what every kind of record does to the battle, seeking in
// both directions, damaged and foreign files, the event log.
#include <QTest>

#include <functional>

#include "script_fixture.h"
#include "script_model.h"

using zentq3d::BattleState;
using zentq3d::Ground;
using zentq3d::ScriptModel;
using zentq3d::StepKind;
using zentq3d::test::ScriptFixture;

namespace {

// Unit 0 at (4, 3) facing east, unit 1 at (10, 10) facing north; around unit
// 0 a flag, a mine, a tree and a barrier.
ScriptFixture smallBattle() {
    ScriptFixture f;
    f.unit(0, 4, 3, 2).unit(1, 10, 10, 1);
    // Put takes the column first, then the row. Around unit 0 at (4,3) this places a flag at
    // (3,2), a mine at (5,2), a tree at (5,4) and a barrier at (3,3), as the letter table in
    // headerBuildsTheArena reads them.
    f.put(3, 2, 'F').put(5, 2, '9').put(5, 4, '1').put(3, 3, 'H');
    return f;
}

// Parses the fixture's text and returns the state after every step, so callers see all records
// applied. It also provides the reference state for the rows that must change nothing.
BattleState lastState(const ScriptFixture& f) {
    const ScriptModel m = ScriptModel::fromText(f.text());
    return m.stateAt(m.lastStep());
}

}  // namespace

class ScriptModelTest : public QObject {
    Q_OBJECT

private slots:
    void headerBuildsTheArena();
    void headerPlacesTheUnits();
    void everyRecordChangesTheBattle();
    void seekingGivesTheStateOfPlaying();
    void damagedScriptsPlayUpToTheirLastGoodRecord_data();
    void damagedScriptsPlayUpToTheirLastGoodRecord();
    void foreignFilesAreRefused_data();
    void foreignFilesAreRefused();
    void finalScoresCloseTheBattle();
    void logTellsWhatHappened();
};

void ScriptModelTest::headerBuildsTheArena() {
    ScriptFixture f;
    f.unit(0, 4, 3, 2);
    // Row 5, columns 10 to 16, tries each letter away from the walls. Columns 20 and 0 then try
    // letters on the border, and (22,15) is the node position set by the fixture's constructor.
    f.put(10, 5, 'F').put(11, 5, '9').put(12, 5, '1').put(13, 5, 'H').put(14, 5, '5').put(15, 5, 'Z').put(16, 5, 'S');
    f.put(0, 10, 'F').put(0, 11, 'Z').put(20, 0, 'x').put(22, 15, 'H');
    const BattleState s(lastState(f));
    struct Row {
        int column, row;
        Ground ground;
        const char* what;
    };
    // By this table the fixture's '0' fill reads as wall at the corner but as open ground at
    // (1,1). 'Z' is open inside but wall on the border, a flag survives on the border, and 'x'
    // there is open.
    const Row rows[] = {
        {10, 5, Ground::Flag, "flag"},         {11, 5, Ground::Mine, "mine"},
        {12, 5, Ground::Tree, "tree"},         {13, 5, Ground::Barrier, "barrier H"},
        {14, 5, Ground::Barrier, "barrier 5"}, {15, 5, Ground::Open, "start cell inside"},
        {16, 5, Ground::Open, "reserved cell"}, {0, 10, Ground::Flag, "flag on the border"},
        {0, 11, Ground::Wall, "start cell on the border"}, {20, 0, Ground::Open, "unknown letter on the border"},
        {0, 0, Ground::Wall, "corner"},        {22, 15, Ground::Open, "barrier under the node's centre"},
        {1, 1, Ground::Open, "open ground"},
    };
    for (const Row& r : rows) QVERIFY2(s.cell(r.column, r.row).ground == r.ground, r.what);
    QVERIFY(s.nodeEnabled());
    QCOMPARE(s.nodeX(), 22);

    // With the node disabled and moved to (0,0), the same 'H' at (22,15) stays a barrier. Only an
    // enabled node clears the barrier under its centre.
    f.header.nodeEnabled = false;
    f.header.nodeX = f.header.nodeY = 0;
    const BattleState noNode(lastState(f));
    QVERIFY(!noNode.nodeEnabled());
    QVERIFY(noNode.cell(22, 15).ground == Ground::Barrier);
}

void ScriptModelTest::headerPlacesTheUnits() {
    ScriptFixture f;
    // The header stores unrounded cells. 67/17 is about 3.94 and becomes 4, and 44/15 is about
    // 2.93 and becomes 3. 16/17 becomes 1 and 224/15, about 14.93, becomes 15. 2.5 and 3.5 are
    // exact halves and go to the even cells 2 and 4.
    f.unit(0, 67.0 / 17, 44.0 / 15, 3).unit(1, 16.0 / 17, 224.0 / 15, 2).unit(2, 2.5, 3.5, 4);
    const BattleState s(lastState(f));
    QCOMPARE(std::pair(s.unit(0).column, s.unit(0).row), std::pair(4, 3));
    QCOMPARE(std::pair(s.unit(1).column, s.unit(1).row), std::pair(1, 15));
    QCOMPARE(std::pair(s.unit(2).column, s.unit(2).row), std::pair(2, 4));  // halves go to the even cell
    QCOMPARE(s.unit(0).heading, 3);
    QVERIFY(s.unit(2).alive && s.unit(2).inBattle);
    // Unit 3 was never given to unit(), so unitCount stays 3 and the unit is neither in battle nor
    // alive.
    QVERIFY(!s.unit(3).inBattle && !s.unit(3).alive);
    // Figures stay unknown until a status record for the unit arrives.
    QVERIFY(!s.unit(0).figuresKnown);
}

void ScriptModelTest::everyRecordChangesTheBattle() {
    struct Row {
        const char* name;
        std::function<void(ScriptFixture&)> records;
        std::function<bool(const BattleState&)> holds;
    };
    // True when unit `id` stands on column c, row r.
    const auto at = [](const BattleState& s, int id, int c, int r) {
        return s.unit(id).column == c && s.unit(id).row == r;
    };
    // Each row adds its records to a fresh smallBattle, and the loop below closes one click. The
    // row's predicate must then hold for the state at step 1.
    const std::vector<Row> rows = {
        {"forward, recorded at the cell left", [](ScriptFixture& f) { f.record('C', 0, 'F', 4, 3); },
         [&](const BattleState& s) { return at(s, 0, 5, 3) && s.unit(0).heading == 2; }},
        {"forward, recorded half-way in the cell entered", [](ScriptFixture& f) { f.record('C', 0, 'F', 5, 3); },
         [&](const BattleState& s) { return at(s, 0, 5, 3); }},
        {"backward", [](ScriptFixture& f) { f.record('C', 0, 'T', 4, 3); },
         [&](const BattleState& s) { return at(s, 0, 3, 3) && s.unit(0).heading == 2; }},
        {"left turns wrap from north to west",
         [](ScriptFixture& f) { f.record('C', 0, 'L', 4, 3).record('C', 0, 'L', 4, 3).record('C', 0, 'L', 4, 3); },
         [](const BattleState& s) { return s.unit(0).heading == 3; }},
        {"right turns wrap from west to north",
         [](ScriptFixture& f) { f.record('C', 0, 'R', 4, 3).record('C', 0, 'R', 4, 3).record('C', 0, 'R', 4, 3); },
         [](const BattleState& s) { return s.unit(0).heading == 1; }},
        {"a move after a turn follows the new heading",
         [](ScriptFixture& f) { f.record('C', 0, 'R', 4, 3).record('C', 0, 'F', 4, 3); },
         [&](const BattleState& s) { return at(s, 0, 4, 4); }},
        {"a move recorded far away puts the unit there first", [](ScriptFixture& f) { f.record('C', 0, 'F', 20, 20); },
         [&](const BattleState& s) { return at(s, 0, 21, 20); }},
        {"scan with kind and position", [](ScriptFixture& f) { f.record('C', 0, 'S', 2, 3); },
         [](const BattleState& s) {
             // The scan record's two numbers become scanKind 2 and scanDetail 3, and scannedAt is
             // the click, 1.
             return s.unit(0).scanKind == 2 && s.unit(0).scanDetail == 3 && s.unit(0).scannedAt == 1;
         }},
        {"mine laid", [](ScriptFixture& f) { f.record('C', 0, 'F', 4, 3).record('C', 0, 'B', 4, 3); },
         [&](const BattleState& s) {
             // The move takes unit 0 from (4,3) to (5,3). The mine goes on the cell the lay record
             // names, (4,3), behind the unit, and belongs to unit 0.
             return s.cell(4, 3).ground == Ground::Mine && s.cell(4, 3).owner == 0 && at(s, 0, 5, 3);
         }},
        {"discharge burns away flags, mines and trees around", [](ScriptFixture& f) { f.record('C', 0, 'D', 4, 3); },
         [](const BattleState& s) {
             // A discharge at (4,3) clears the flag at (3,2), the mine at (5,2) and the tree at
             // (5,4), all diagonal neighbours, while the barrier at (3,3) stays.
             return s.cell(3, 2).ground == Ground::Open && s.cell(5, 2).ground == Ground::Open &&
                    s.cell(5, 4).ground == Ground::Open && s.cell(3, 3).ground == Ground::Barrier;
         }},
        {"self destruct leaves no flag", [](ScriptFixture& f) { f.record('C', 0, 'Z', 4, 3); },
         [](const BattleState& s) {
             // A self destruct records the click in diedAt and leaves the cell open, whereas a
             // plain death plants a flag.
             return !s.unit(0).alive && s.unit(0).selfDestructed && s.unit(0).diedAt == 1 &&
                    s.cell(4, 3).ground == Ground::Open;
         }},
        {"death plants a memorial flag", [](ScriptFixture& f) { f.record('C', 0, 'U', 4, 3); },
         [](const BattleState& s) {
             // After the death the cell holds unit 0's flag, and unitAt no longer finds a unit
             // there, answering -1.
             return !s.unit(0).alive && !s.unit(0).selfDestructed && s.cell(4, 3).ground == Ground::Flag &&
                    s.cell(4, 3).owner == 0 && s.unitAt(4, 3) == -1;
         }},
        {"missile in flight",
         [](ScriptFixture& f) { f.record('C', 0, 'M', 4, 3).record('M', 0, 'F', 5, 3).record('M', 0, 'F', 6, 3); },
         [](const BattleState& s) {
             const auto& m = s.unit(0).missile;
             // The missile takes the firer's heading, east (2), and its cell from the latest
             // flight record, (6,3).
             return m.flying && m.column == 6 && m.row == 3 && m.heading == 2;
         }},
        {"missile detonates",
         [](ScriptFixture& f) { f.record('C', 0, 'M', 4, 3).record('M', 0, 'F', 5, 3).record('M', 0, 'D', 6, 3); },
         [](const BattleState& s) { return !s.unit(0).missile.flying && s.unit(0).missile.column == 6; }},
        {"grenade in flight", [](ScriptFixture& f) { f.record('C', 0, 'G', 4, 3).record('G', 0, 'F', 5, 3); },
         [](const BattleState& s) { return s.unit(0).grenade.flying && s.unit(0).grenade.column == 5; }},
        {"grenade detonates", [](ScriptFixture& f) { f.record('C', 0, 'G', 4, 3).record('G', 0, 'D', 4, 3); },
         [](const BattleState& s) { return !s.unit(0).grenade.flying; }},
        {"shield up", [](ScriptFixture& f) { f.record('C', 0, 'K', 4, 3); },
         [](const BattleState& s) { return s.unit(0).shield; }},
        {"shield down", [](ScriptFixture& f) { f.record('C', 0, 'K', 4, 3).record('C', 0, 'V', 4, 3); },
         [](const BattleState& s) { return !s.unit(0).shield; }},
        {"cloak", [](ScriptFixture& f) { f.record('C', 0, 'X', 4, 3); },
         [](const BattleState& s) { return s.unit(0).cloaked; }},
        {"uncloak", [](ScriptFixture& f) { f.record('C', 0, 'X', 4, 3).record('C', 0, 'Y', 4, 3); },
         [](const BattleState& s) { return !s.unit(0).cloaked; }},
        {"Hive Commander", [](ScriptFixture& f) { f.record('C', 0, 'Q', 4, 3); },
         [](const BattleState& s) { return s.unit(0).queen; }},
        {"overheating drops the shield and shuts down for ten clicks",
         [](ScriptFixture& f) { f.record('C', 0, 'K', 4, 3).record('C', 0, 'H', 4, 3); },
         [](const BattleState& s) {
             const auto& u = s.unit(0);
             // Overheated in click 1, the unit counts as shut down at click 10 but no longer at
             // 11.
             return !u.shield && u.overheatedAt == 1 && u.shutDown(10) && !u.shutDown(11);
         }},
        {"flag taken", [](ScriptFixture& f) { f.record('F', 0, 'D', 3, 2); },
         [](const BattleState& s) { return s.cell(3, 2).ground == Ground::Open; }},
        {"mine goes off", [](ScriptFixture& f) { f.record('B', 0, 'F', 5, 2); },
         [](const BattleState& s) { return s.cell(5, 2).ground == Ground::Open; }},
        {"tree destroyed", [](ScriptFixture& f) { f.record('E', 0, 'T', 5, 4); },
         [](const BattleState& s) { return s.cell(5, 4).ground == Ground::Open; }},
        {"a vanishing flag cannot take a wall with it", [](ScriptFixture& f) { f.record('F', 0, 'D', 0, 0); },
         [](const BattleState& s) { return s.cell(0, 0).ground == Ground::Wall; }},
        {"status records give the figures",
         [](ScriptFixture& f) {
             // The six status letters S, D, F, A, B and H fill score, damage, fuel, ammo, burn and
             // heat. A score given this way is a running score, so finalScore stays false.
             f.record('S', 1, 'S', 0, 120000).record('S', 1, 'D', 0, 3).record('S', 1, 'F', 0, 2400);
             f.record('S', 1, 'A', 0, 29).record('S', 1, 'B', 0, 2).record('S', 1, 'H', 0, 5);
         },
         [](const BattleState& s) {
             const auto& g = s.unit(1).figures;
             // Six status letters fill these six figures, and finalScore stays false, so the S
             // record gives a running score only.
             return s.unit(1).figuresKnown && !s.unit(1).finalScore && g.score == 120000 && g.damage == 3 &&
                    g.fuel == 2400 && g.ammo == 29 && g.burn == 2 && g.heat == 5;
         }},
        {"shots, repairs and data links change nothing",
         [](ScriptFixture& f) { f.record('C', 0, 'C', 4, 3).record('C', 0, 'A', 4, 3).record('C', 0, 'I', 4, 3); },
         [](const BattleState& s) { return s == lastState(smallBattle().click()); }},
        {"records of numbers not in battle are ignored",
         [](ScriptFixture& f) { f.record('C', 5, 'F', 4, 3).record('C', 12, 'U', 4, 3).record('S', 7, 'S', 0, 5); },
         [](const BattleState& s) { return s == lastState(smallBattle().click()); }},
    };
    // With no final scores after the click, every row's script ends early. The model must say so
    // with "before the battle's end", yet still play step 1.
    for (const Row& row : rows) {
        ScriptFixture f = smallBattle();
        row.records(f);
        f.click();
        const ScriptModel m = ScriptModel::fromText(f.text());
        // Step 0 is the header state, so one click makes lastStep 1.
        QCOMPARE(m.lastStep(), 1);
        const BattleState s = m.stateAt(1);
        QCOMPARE(s.click(), 1);
        QVERIFY2(row.holds(s), row.name);
        QVERIFY2(m.problem().find("before the battle's end") != std::string::npos, row.name);
    }
}

void ScriptModelTest::seekingGivesTheStateOfPlaying() {
    // Three units wander, turn, scan, lay mines, fire and report for 200
    // clicks; one dies on the way.
    ScriptFixture f;
    f.unit(0, 10, 10, 2).unit(1, 30, 20, 4).unit(2, 20, 5, 3);
    // A fixed seed makes the generated battle the same on every run. next advances the seed and
    // returns its bits from 16 upward, reduced modulo n.
    unsigned seed = 7;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    static constexpr char kActions[] = {'F', 'T', 'L', 'R', 'S', 'B', 'K', 'V', 'X', 'Y', 'M'};
    for (int c = 1; c <= 200; ++c) {
        for (int id = 0; id < 3; ++id) {
            // Unit 1 dies in click 150 and records nothing afterwards.
            if (id == 1 && c > 150) continue;
            const char a = kActions[next(sizeof kActions)];
            f.record('C', id, a, a == 'S' ? 2 : 0, 0);  // the cell matters little: the model keeps its own
            // After a launch, one flight record puts the missile on a random cell within the 45 x
            // 32 arena.
            if (a == 'M') f.record('M', id, 'F', static_cast<int>(next(45)), static_cast<int>(next(32)));
            f.record('S', id, 'S', 0, c * 10 + id).record('S', id, 'D', 0, static_cast<int>(next(10)));
            if (id == 1 && c == 150) f.record('C', 1, 'U', 30, 20);
        }
        f.click();
    }
    // The final scores form step 201 after the 200 clicks, and this step has kind Ending.
    f.finalScores(99);
    const ScriptModel m = ScriptModel::fromText(f.text());
    QCOMPARE(m.lastStep(), 201);
    QVERIFY(m.problem().empty());

    // played is built independently: it starts from the header state and applies each step's
    // events in order. stateAt must match it at every step, whatever order the steps are asked in.
    std::vector<BattleState> played;
    BattleState s(m.header());
    played.push_back(s);
    for (int step = 1; step <= m.lastStep(); ++step) {
        // The reference ends the battle before applying the ending step's events, so the
        // final-score records act on an ended battle.
        if (m.kindOf(step) == StepKind::Ending) s.endBattle();
        // eventsOf gives a half-open range [first, last) of indices into the model's events.
        const auto [first, last] = m.eventsOf(step);
        for (std::size_t i = first; i < last; ++i) s.apply(m.event(i));
        played.push_back(s);
    }
    // First every step from last to first, then scattered jumps, including the neighbours 31 to 33
    // and the steps either side of the death at 150.
    for (int step = m.lastStep(); step >= 0; --step) QVERIFY2(m.stateAt(step) == played[static_cast<std::size_t>(step)], "backward");
    for (int step : {0, 200, 33, 32, 31, 64, 1, 201, 150, 149}) QVERIFY(m.stateAt(step) == played[static_cast<std::size_t>(step)]);
    // Steps out of range clamp: -5 gives the header state and 5000 the last step's state.
    QVERIFY(m.stateAt(-5) == played.front());
    QVERIFY(m.stateAt(5000) == played.back());
    // Only unit 1 dies, so deaths holds one entry, at step 150.
    QCOMPARE(m.deaths().size(), std::size_t{1});
    QCOMPARE(m.deaths()[0].step, 150);
    QCOMPARE(m.deaths()[0].unit, 1);
}

void ScriptModelTest::damagedScriptsPlayUpToTheirLastGoodRecord_data() {
    // The columns are the kind of damage, the expected last step, and whether that step is
    // Partial. They also give unit 0's fuel at that step and a text the problem must contain.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("lastStep");
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<long>("fuel");
    QTest::addColumn<QString>("problem");
    // The script: three clicks, each with fuel 2500 - click, then the final scores.
    QTest::newRow("garbage in click 2") << "garbage" << 2 << true << 2498L << "damaged at line";
    // Cut inside click 2's fuel record, fuel stays 2499 from click 1.
    QTest::newRow("record cut short mid-number") << "cut fuel" << 2 << true << 2499L << "cut off";
    // Cut just before click 2's fuel record, so nothing of that record remains.
    QTest::newRow("cut at a line end") << "cut line" << 2 << true << 2499L << "stops at click 1 before";
    // All three clicks are complete, so step 3 is whole and only the ending is absent.
    QTest::newRow("final scores missing") << "no ending" << 3 << false << 2497L << "stops at click 3 before";
    QTest::newRow("cut in the header") << "header" << -1 << false << 0L << "header is damaged";
    // Three clicks plus the ending step make 4.
    QTest::newRow("intact") << "none" << 4 << false << 2497L << "";
}

void ScriptModelTest::damagedScriptsPlayUpToTheirLastGoodRecord() {
    QFETCH(QString, damage);
    QFETCH(int, lastStep);
    QFETCH(bool, cutShort);
    QFETCH(long, fuel);
    QFETCH(QString, problem);
    ScriptFixture f;
    f.unit(0, 4, 3, 2);
    for (int c = 1; c <= 3; ++c) {
        f.record('C', 0, 'F', 3 + c, 3).record('S', 0, 'F', 0, 2500 - c);
        if (c == 2 && damage == "garbage") f.line("\x01garbage");
        f.click();
    }
    if (damage != "no ending") f.finalScores(10);
    std::string text = f.text();
    // The search text must match formatEvent's layout for the record ('S', 0, 'F', 0, 2498), the
    // start of click 2's fuel record.
    const std::size_t click2 = text.find("S 0 F 0  2498");
    if (damage == "cut fuel") text.resize(click2 + 11);  // "S 0 F 0  24"
    if (damage == "cut line") text.resize(click2);
    // Keeps only five characters of "[HEADING]", so the cut falls inside the header.
    if (damage == "header") text.resize(text.find("[HEADING]") + 5);

    const ScriptModel m = ScriptModel::fromText(text);
    QCOMPARE(QString::fromStdString(m.problem()).contains(problem), true);
    if (lastStep < 0) {
        QVERIFY(!m.playable());
        return;
    }
    QCOMPARE(m.lastStep(), lastStep);
    // Partial marks a last step whose click mark never arrived.
    QCOMPARE(m.kindOf(lastStep) == StepKind::Partial, cutShort);
    QCOMPARE(m.stateAt(lastStep).unit(0).figures.fuel, fuel);
    // Unit 0 starts at column 4. Click 1 takes it to 5, and click 2's move to 6 is kept although
    // that click was cut.
    if (cutShort) QCOMPARE(m.stateAt(lastStep).unit(0).column, 6);  // the click's move survived
}

void ScriptModelTest::foreignFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("name Hunter\r\nscan forward\r\n");
    // The length is given because the bytes hold NULs, which would end a C string early.
    QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("map file") << QByteArray(45, '0').append("\r\nchksum=12\r\n");
    // A title preceded by a blank is refused too, so the title must open the file exactly.
    QTest::newRow("title with blanks") << QByteArray(" 3D Battle Script File\r\n[MAP]\r\n");
}

void ScriptModelTest::foreignFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    // The view is built with an explicit size, so embedded NULs reach the parser.
    const ScriptModel m = ScriptModel::fromText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QVERIFY(!m.playable());
    QCOMPARE(m.problem(), std::string("This file is not a battle script."));
    QCOMPARE(m.lastStep(), -1);
    // Even an unplayable model answers stateAt(0), with no unit in battle.
    QVERIFY(m.stateAt(0).unit(0).inBattle == false);
}

void ScriptModelTest::finalScoresCloseTheBattle() {
    ScriptFixture f = smallBattle();
    // One click carries a running score of 40. The final scores, 1087 for all ten units, then form
    // step 2.
    f.record('S', 0, 'S', 0, 40).click().finalScores(1087);
    const ScriptModel m = ScriptModel::fromText(f.text());
    QCOMPARE(m.lastStep(), 2);
    QVERIFY(m.kindOf(2) == StepKind::Ending);
    QCOMPARE(m.stepLabel(2), std::string("the end"));
    // finalScore is set only at the ending step, and the state before it keeps the running score.
    QVERIFY(!m.stateAt(1).unit(0).finalScore);
    QCOMPARE(m.stateAt(1).unit(0).figures.score, 40L);
    QVERIFY(m.stateAt(2).unit(0).finalScore);
    QCOMPARE(m.stateAt(2).unit(0).figures.score, 1087L);
    QCOMPARE(m.log().back().text, std::string("ends the battle with a score of 1087"));
}

void ScriptModelTest::logTellsWhatHappened() {
    ScriptFixture f = smallBattle();
    // The damage record of 0 adds no line to the log.
    f.record('C', 0, 'S', 6, 0).record('S', 0, 'D', 0, 0).click();                               // 1
    f.record('C', 0, 'L', 4, 3).record('C', 0, 'F', 4, 3).record('F', 0, 'D', 4, 2).click();      // 2
    // The 'E' record at (10,10) is logged as a hit on unit 1, which stands there. The shot is
    // logged facing east after the right turn from north.
    f.record('C', 0, 'R', 4, 2).record('C', 0, 'C', 4, 2).record('E', 0, 'S', 10, 10);            // 3
    // Of unit 1's two damage records only the change to 4 appears in the log.
    f.record('S', 1, 'D', 0, 0).record('S', 1, 'D', 0, 4).click();
    // Click 4 has no records, so the next events after click 3 fall in click 5.
    f.click();                                                                                    // 4
    f.record('C', 1, 'U', 10, 10).record('B', 0, 'F', 5, 2).click();                              // 5
    const ScriptModel m = ScriptModel::fromText(f.text());
    std::vector<std::string> texts;
    // Each entry is flattened to "step unit text" so the whole log compares as one list.
    for (const auto& e : m.log()) texts.push_back(std::to_string(e.step) + " " + std::to_string(e.unit) + " " + e.text);
    const std::vector<std::string> expected = {
        "1 0 scans forward",
        "2 0 turns left to face north",
        "2 0 moves forward to (4, 2)",
        "2 0 takes the flag at (4, 2)",
        "3 0 turns right to face east",
        "3 0 fires its weapon facing east",
        "3 0 hits 02 tank2 at (10, 10)",
        "3 1 takes damage: now 4",
        "5 1 is destroyed: a memorial flag marks (10, 10)",
        "5 0 sets off the mine at (5, 2)",
    };
    QCOMPARE(texts, expected);
    // The scan entry is routine, while taking the flag is not.
    QVERIFY(m.log()[0].routine && !m.log()[3].routine);
    // The answers here fit nextEventStep(unit, step) as the next later step holding a non-routine
    // entry for that unit, or -1 when there is none. Step 1 holds only the routine scan.
    QCOMPARE(m.nextEventStep(0, 0), 2);   // past the scan
    QCOMPARE(m.nextEventStep(0, 2), 3);
    QCOMPARE(m.nextEventStep(0, 3), 5);
    QCOMPARE(m.nextEventStep(0, 5), -1);
    QCOMPARE(m.nextEventStep(1, 0), 3);
}

// Only the model is exercised, so no GUI application is needed.
QTEST_GUILESS_MAIN(ScriptModelTest)
#include "script_model_test.moc"
