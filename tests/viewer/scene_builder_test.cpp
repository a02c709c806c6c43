// The scene of a moment: tanks on their way between cells, a missile along
// its flight, a sight for every record a player should see, names over the
// tanks that can be seen, each tank's army emblem on its turret, and the
// ground's key following what lies on it.
#include <QTest>

#include "scene_builder.h"
#include "script_fixture.h"

using namespace zentq3d;

namespace {

struct Shown {
    ScriptModel model;
    BattleState before, after;
    Scene scene;
};

Shown sceneOf(const test::ScriptFixture& f, int step, double phase, bool summary, int selected = -1) {
    ScriptModel m = ScriptModel::fromText(f.text());
    const BattleState before = m.stateAt(step - 1), after = m.stateAt(step);
    Moment moment;
    moment.step = step;
    moment.phase = phase;
    moment.summary = summary;
    moment.selected = selected;
    Scene scene = buildScene(m, before, after, moment);
    return {std::move(m), before, after, std::move(scene)};
}

int glowing(const Scene& s) {
    return static_cast<int>(std::count_if(s.solids.begin(), s.solids.end(), [](const Shape& x) { return !x.lit; }));
}

bool hasMissile(const Scene& s, float column, float row) {
    return std::any_of(s.solids.begin(), s.solids.end(), [&](const Shape& x) {
        return x.kind == Shape::Box && qFuzzyCompare(x.size.z(), 0.38f) && std::abs(x.centre.x() - column) < 0.01f &&
               std::abs(x.centre.z() - row) < 0.01f;
    });
}

}  // namespace

class SceneBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void tanksCrawlBetweenCells();
    void missilesFlyAlongTheirRecords();
    void everyDeedIsSeen();
    void namesOverTanksThatCanBeSeen();
    void emblemsOnTheTurrets();
    void groundKeyFollowsTheGround();
};

void SceneBuilderTest::tanksCrawlBetweenCells() {
    test::ScriptFixture f;
    f.unit(0, 4, 3, 2).unit(1, 20, 20, 1);
    f.record('C', 0, 'F', 4, 3).click();
    const QVector3D start(4.5f, 0, 3.5f), end(5.5f, 0, 3.5f);
    QCOMPARE(sceneOf(f, 1, 0, false, 0).scene.focus, start);
    QCOMPARE(sceneOf(f, 1, 0.5, false, 0).scene.focus, (start + end) / 2);
    QCOMPARE(sceneOf(f, 1, 1, false, 0).scene.focus, end);
    QCOMPARE(sceneOf(f, 1, 0.2, true, 0).scene.focus, end);  // shown whole: where the click left it
}

void SceneBuilderTest::missilesFlyAlongTheirRecords() {
    test::ScriptFixture f;
    f.unit(0, 4, 3, 2).unit(1, 20, 20, 1);
    // Launched from (4, 3) east, across two cells in the first click, off at (8, 3) in the second.
    f.record('C', 0, 'M', 4, 3).record('M', 0, 'F', 5, 3).record('M', 0, 'F', 6, 3).click();
    f.record('M', 0, 'F', 7, 3).record('M', 0, 'D', 8, 3).click();
    QVERIFY(hasMissile(sceneOf(f, 1, 1, true).scene, 6.5f, 3.5f));
    const Scene early = sceneOf(f, 1, 0.05, false).scene;
    QVERIFY(!hasMissile(early, 6.5f, 3.5f));
    bool flying = false;
    for (double phase = 0.2; phase <= 1.0; phase += 0.1)
        for (const Shape& s : sceneOf(f, 1, phase, false).scene.solids)
            flying = flying || (s.kind == Shape::Box && qFuzzyCompare(s.size.z(), 0.38f) && s.centre.x() > 4.6f && s.centre.x() < 6.4f);
    QVERIFY2(flying, "no missile between its cells");
    QVERIFY(!hasMissile(sceneOf(f, 2, 1, true).scene, 8.5f, 3.5f));  // gone off
}

void SceneBuilderTest::everyDeedIsSeen() {
    struct Row {
        char type, action;
        int px, py;
    };
    const Row rows[] = {{'C', 'C', 4, 3}, {'C', 'D', 4, 3}, {'C', 'Z', 4, 3}, {'C', 'U', 4, 3}, {'C', 'S', 1, 0},
                        {'C', 'S', 6, 0}, {'C', 'A', 4, 3}, {'C', 'I', 4, 3}, {'C', 'H', 4, 3}, {'C', 'K', 4, 3},
                        {'C', 'X', 4, 3}, {'C', 'Q', 4, 3}, {'C', 'B', 4, 3}, {'C', 'M', 4, 3}, {'C', 'G', 4, 3},
                        {'E', 'S', 6, 3}, {'E', 'E', 6, 3}, {'E', 'T', 6, 3}, {'M', 'D', 6, 3}, {'G', 'D', 6, 3},
                        {'B', 'F', 6, 3}, {'F', 'D', 6, 3}};
    test::ScriptFixture quiet;
    quiet.unit(0, 4, 3, 2).click();
    const int base = glowing(sceneOf(quiet, 1, 1, true).scene);
    for (const Row& r : rows) {
        test::ScriptFixture f;
        f.unit(0, 4, 3, 2).record(r.type, 0, r.action, r.px, r.py).click();
        QVERIFY2(glowing(sceneOf(f, 1, 1, true).scene) > base, qPrintable(QString("%1 %2").arg(r.type).arg(r.action)));
        // The sight fades as the next click goes on; a launched missile or grenade flies on.
        if (r.type == 'C' && (r.action == 'M' || r.action == 'G')) continue;
        f.click();
        const bool gone = r.type == 'C' && (r.action == 'Z' || r.action == 'U');  // no army pool under a wreck
        QCOMPARE(glowing(sceneOf(f, 2, 0.9, false).scene), base - (gone ? 1 : 0));
    }
}

void SceneBuilderTest::namesOverTanksThatCanBeSeen() {
    test::ScriptFixture f;
    f.unit(0, 4, 3, 2).unit(1, 10, 10, 1).unit(2, 20, 20, 3);
    f.record('C', 1, 'X', 10, 10).record('C', 2, 'U', 20, 20).click();
    const Scene s = sceneOf(f, 1, 1, true, 0).scene;
    QCOMPARE(s.labels.size(), std::size_t{1});
    QCOMPARE(s.labels[0].text, QString("01 tank1"));
    QVERIFY(s.labels[0].strong);
    QCOMPARE(s.caption, QString("Click 1 of 1"));
}

void SceneBuilderTest::emblemsOnTheTurrets() {
    test::ScriptFixture f;
    // Unit 0 (army 1) stands facing east, unit 1 (army 2) cloaks, unit 2 (army 3)
    // is destroyed, unit 5 (army 1 again) faces north; units 3 and 4 stand
    // where the script's start left them.
    f.unit(0, 4, 3, 2).unit(1, 10, 10, 1).unit(2, 20, 20, 3).unit(5, 30, 5, 1);
    f.record('C', 1, 'X', 10, 10).record('C', 2, 'U', 20, 20).click();
    const Scene s = sceneOf(f, 1, 1, true).scene;
    QCOMPARE(s.decals.size(), std::size_t{5});  // six tanks, one of them a wreck
    const auto decalAt = [&s](float x, float z) {
        return std::find_if(s.decals.begin(), s.decals.end(), [&](const Decal& d) {
            return std::abs(d.centre.x() - x) < 0.1f && std::abs(d.centre.z() - z) < 0.1f;
        });
    };
    const auto plain = decalAt(4.5f, 3.5f), cloaked = decalAt(10.5f, 10.5f), friendOfPlain = decalAt(30.5f, 5.5f);
    QVERIFY(plain != s.decals.end() && cloaked != s.decals.end() && friendOfPlain != s.decals.end());
    QCOMPARE(plain->army, 1);
    QCOMPARE(friendOfPlain->army, 1);
    QCOMPARE(cloaked->army, 2);
    // Painted on top, turned with the turret, as big as the turret's top.
    QVERIFY(plain->centre.y() > 0.4f);
    QCOMPARE(plain->yaw, 90.0f);
    QCOMPARE(friendOfPlain->yaw, 0.0f);
    QVERIFY(plain->size >= 0.5f);
    QCOMPARE(plain->opacity, 1.0f);
    QVERIFY(cloaked->opacity < 0.5f);  // as faint as the cloaked tank
    QVERIFY(decalAt(20.5f, 20.5f) == s.decals.end());  // a wreck carries none
}

void SceneBuilderTest::groundKeyFollowsTheGround() {
    test::ScriptFixture f;
    f.unit(0, 4, 3, 2).put(5, 3, 'F');
    f.record('C', 0, 'T', 4, 3).click();
    f.record('C', 0, 'F', 4, 3).record('F', 0, 'D', 5, 3).click();
    const auto key = [&f](int step) { return sceneOf(f, step, 1, true).scene.groundKey; };
    QCOMPARE(key(0), key(1));
    QVERIFY(key(1) != key(2));
}

QTEST_MAIN(SceneBuilderTest)
#include "scene_builder_test.moc"
