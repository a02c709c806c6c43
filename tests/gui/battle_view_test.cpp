// The 2D battle picture: which picture a number means while the arena is
// built and once the battle runs, what goes into the clean terrain copy, how
// erasing restores it, and a moving unit's half-way picture going away.

#include <QTest>

#include "battle/battle_view.h"
#include "battle/qt_host.h"
#include "battle/sprite_set.h"
#include "core/battle.h"
#include "core/picture_codes.h"
#include "gui_fixture.h"
#include "shell/pictures.h"

using namespace zentrik::gui;
using namespace zentrik::gui::test;

namespace {

constexpr int kS = SpriteSet::kScale;

// The colour at the middle of arena cell (column, row) in `image`.
QColor middleOf(const QImage& image, int column, int row) {
    return image.pixelColor((column * 17 + 8) * kS, (row * 15 + 7) * kS);
}

const QColor kGround(74, 70, 58);

}  // namespace

class BattleViewTest : public QObject {
    Q_OBJECT
private slots:
    void numbersMeanTerrainWhileTheArenaIsBuilt_data() {
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("building");
        QTest::addColumn<int>("army");
        QTest::addColumn<QString>("name");
        QTest::newRow("H barrier") << 3 << true << 0 << "barrier_h";
        QTest::newRow("tree") << 5 << true << 0 << "tree";
        QTest::newRow("wall") << 24 << true << 0 << "wall";
        QTest::newRow("placed unit") << 19 << true << 0 << "placement";
        QTest::newRow("node") << 99 << true << 0 << "node";
        QTest::newRow("unit east, shield down") << 3 << false << 2 << "tank2_e_1";
        QTest::newRow("unit west, second phase") << 25 << false << 4 << "tank4_w_2";
        QTest::newRow("unit east, shield up") << 33 << false << 1 << "tank1_e_1_shield";
        QTest::newRow("unit south, shield up, second phase") << 41 << false << 5 << "tank5_s_2_shield";
        QTest::newRow("turning right from north") << 38 << false << 3 << "tank3_ne";
        QTest::newRow("scan beam west") << 9 << false << 1 << "scan_w";
        QTest::newRow("empty cell scanned") << 19 << false << 1 << "scan_ping";
        QTest::newRow("shot north") << 12 << false << 1 << "shot_n";
        QTest::newRow("missile south") << 28 << false << 1 << "missile_s";
        QTest::newRow("marked unit") << 16 << false << 1 << "marked";
        QTest::newRow("memorial flag") << 52 << false << 1 << "memorial";
        QTest::newRow("no picture") << 17 << false << 1 << "";
    }
    void numbersMeanTerrainWhileTheArenaIsBuilt() {
        QFETCH(int, picture);
        QFETCH(bool, building);
        QFETCH(int, army);
        QFETCH(QString, name);
        QCOMPARE(SpriteSet::name(picture, building, army), name);
    }

    void everyPictureOfTheSetIsThere() {
        GameDirectory dir;
        Pictures pictures(dir.path());
        SpriteSet set(pictures);
        for (int picture = 2; picture <= 52; ++picture)
            for (bool building : {true, false})
                if (!SpriteSet::name(picture, building, 3).isEmpty())
                    QVERIFY2(set.picture(picture, building, 3), qPrintable(SpriteSet::name(picture, building, 3)));
        QVERIFY(set.picture(99, false, 0));
    }

    void theCleanCopyHoldsTheTerrainAlone() {
        GameDirectory dir;
        Pictures pictures(dir.path());
        BattleView view(pictures);
        view.startArena(QImage());
        view.paintPicture(24, 0, 0, 17, 15, true, 0);          // wall
        view.paintPicture(9, 17, 0, 17, 15, true, 0);          // flag
        view.paintPicture(99, 34, 15, 51, 45, true, 0);        // node, over cells 2-4
        view.paintPicture(2, 5 * 17, 5 * 15, 17, 15, false, 1);  // a unit
        QVERIFY(middleOf(view.cleanPicture(), 0, 0) != kGround);
        QCOMPARE(middleOf(view.cleanPicture(), 1, 0), kGround);
        QVERIFY(middleOf(view.picture(), 1, 0) != kGround);
        QVERIFY(middleOf(view.cleanPicture(), 3, 2) != kGround);
        QVERIFY(middleOf(view.picture(), 5, 5) != kGround);
        view.erase(5 * 17, 5 * 15, 17, 15);
        QCOMPARE(middleOf(view.picture(), 5, 5), kGround);
        // A unit erased next to the node leaves the node.
        view.paintPicture(2, 4 * 17, 2 * 15, 17, 15, false, 1);
        view.erase(4 * 17, 2 * 15, 17, 15);
        QCOMPARE(middleOf(view.picture(), 3, 2), middleOf(view.cleanPicture(), 3, 2));
    }

    void whatStandsUnderAScanMarkerIsDrawnAgain() {
        GameDirectory dir;
        Pictures pictures(dir.path());
        BattleView view(pictures);
        view.startArena(QImage());
        QtHost host(dir.path());
        zentrik::GameParameters params;
        zentrik::Battle battle(params, host, dir.path());
        battle.narrative = "the battle has begun";
        host.setBattle(&battle);
        host.setView(&view);
        auto place = [&](int picture, int column, int row, int16_t code) {
            battle.arena.at(column, row) = code;
            host.paint(picture, column * 17, row * 15, 17, 15);
        };
        place(3, 6, 5, 2);                            // a unit east of the scanning unit
        host.paint(16, 6 * 17, 5 * 15, 17, 15);       // ...the marked one
        place(52, 4, 5, zentrik::cell::kFlag);        // a memorial flag west
        place(51, 5, 6, zentrik::cell::kMine);        // a laid mine south
        place(3, 4, 4, 3);                            // a unit north-west that then moves away
        host.erase(4 * 17, 4 * 15, 17, 15);
        battle.arena.at(4, 4) = zentrik::cell::kOpen;
        // The perimeter scan's marker over the 3 x 3 cells around (5, 5), then restored.
        host.paint(49, 4 * 17, 4 * 15, 51, 45);
        host.erase(4 * 17, 4 * 15, 51, 45);
        auto drawn = [&](int column, int row) {
            const QRect cell(column * 17 * kS, row * 15 * kS, 17 * kS, 15 * kS);
            return view.picture().copy(cell) != view.cleanPicture().copy(cell);
        };
        QVERIFY(drawn(6, 5));
        QVERIFY(drawn(4, 5));
        QVERIFY(drawn(5, 6));
        QVERIFY(!drawn(4, 4));
        QVERIFY(!drawn(5, 4));
        // The marked unit keeps its mark.
        BattleView marked(pictures);
        marked.startArena(QImage());
        marked.paintPicture(3, 6 * 17, 5 * 15, 17, 15, false, 0);
        QVERIFY(view.picture().copy(QRect(6 * 17 * kS, 5 * 15 * kS, 17 * kS, 15 * kS)) !=
                marked.picture().copy(QRect(6 * 17 * kS, 5 * 15 * kS, 17 * kS, 15 * kS)));
    }

    // The map's trees, flags and mines are painted while the arena is built and
    // are not in the clean copy: a scan marker or a blast over them draws them
    // again, unless the arena no longer has them.
    void theMapsTreesFlagsAndMinesComeBackAfterAMarkerOrABlast_data() {
        QTest::addColumn<int>("marker");
        QTest::newRow("perimeter scan") << int(zentrik::picture::kScanPerimeter);
        QTest::newRow("self-destruct blast") << int(zentrik::picture::kSelfDestructBlast);
        QTest::newRow("discharge blast") << int(zentrik::picture::kDischargeBlast);
    }
    void theMapsTreesFlagsAndMinesComeBackAfterAMarkerOrABlast() {
        using namespace zentrik;
        QFETCH(int, marker);
        GameDirectory dir;
        Pictures pictures(dir.path());
        BattleView view(pictures);
        view.startArena(QImage());
        QtHost host(dir.path());
        zentrik::GameParameters params;
        zentrik::Battle battle(params, host, dir.path());
        host.setBattle(&battle);
        host.setView(&view);
        // The arena is built: the battle has written nothing yet.
        auto build = [&](int picture, int column, int row, int16_t code) {
            battle.arena.at(column, row) = code;
            host.paint(picture, column * 17, row * 15, 17, 15);
        };
        build(picture::kTree, 4, 4, cell::kTree);
        build(picture::kFlag, 6, 5, cell::kFlag);
        build(picture::kMine, 5, 6, cell::kMine);
        build(picture::kFlag, 4, 6, cell::kFlag);
        const QImage built = view.picture();
        battle.narrative = "the battle has begun";
        battle.arena.at(4, 6) = cell::kOpen;  // that flag has been taken since
        auto cellOf = [](const QImage& image, int column, int row) {
            return image.copy(QRect(column * 17 * kS, row * 15 * kS, 17 * kS, 15 * kS));
        };
        QVERIFY(cellOf(built, 4, 4) != cellOf(view.cleanPicture(), 4, 4));
        // Over the 3 x 3 cells around (5, 5), then restored.
        host.paint(marker, 4 * 17, 4 * 15, 51, 45);
        host.erase(4 * 17, 4 * 15, 51, 45);
        QCOMPARE(cellOf(view.picture(), 4, 4), cellOf(built, 4, 4));
        QCOMPARE(cellOf(view.picture(), 6, 5), cellOf(built, 6, 5));
        QCOMPARE(cellOf(view.picture(), 5, 6), cellOf(built, 5, 6));
        QCOMPARE(cellOf(view.picture(), 4, 6), cellOf(view.cleanPicture(), 4, 6));
    }

    void aUnitsHalfWayPictureGoesWhenItArrives() {
        GameDirectory dir;
        Pictures pictures(dir.path());
        BattleView view(pictures);
        view.startArena(QImage());
        QtHost host(dir.path());
        zentrik::GameParameters params;
        zentrik::Battle battle(params, host, dir.path());
        battle.narrative = "the battle has begun";
        host.setBattle(&battle);
        host.setView(&view);
        // Half-way from cell (5, 5) to (6, 5), with the marker over it.
        host.paint(3, 5 * 17 + 8, 5 * 15, 17, 15);
        host.paint(16, 5 * 17 + 8, 5 * 15, 17, 15);
        QVERIFY(view.picture().pixelColor((5 * 17 + 12) * kS, (5 * 15 + 7) * kS) != kGround);
        // Arrived: its new cell is refreshed and drawn.
        host.erase(6 * 17, 5 * 15, 17, 15);
        host.paint(3, 6 * 17, 5 * 15, 17, 15);
        QCOMPARE(middleOf(view.picture(), 5, 5), kGround);
        QVERIFY(middleOf(view.picture(), 6, 5) != kGround);
    }
};

QTEST_MAIN(BattleViewTest)
#include "battle_view_test.moc"
