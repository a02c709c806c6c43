// The viewer for a player with a screen reader: every control of its window
// has a name and a role, the arena says how to hear the battle, and F2 tells
// the battle's state at the click shown (where each tank stands, its figures,
// the dead) as the arena's description, which the screen reader reads.
#include <QAccessible>
#include <QTemporaryDir>
#include <QTest>
#include <QTestAccessibility>

#include "arena_view.h"
#include "gui/unnamed_controls.h"
#include "main_window.h"
#include "playback.h"
#include "script_fixture.h"

using namespace zentq3d;

namespace {

// Two tanks: tank 1 drives east for four clicks (from column 5 to 9), tank 2 stands still and
// dies at click 6.
QByteArray twoTanks() {
    zentq3d::test::ScriptFixture f;
    f.unit(0, 5, 5, 2).unit(1, 15, 5, 4);
    for (int c = 1; c <= 10; ++c) {
        if (c <= 4) f.record('C', 0, 'F', 4 + c, 5);
        if (c == 6) f.record('C', 1, 'U', 15, 5);
        f.click();
    }
    f.finalScores(10);
    return QByteArray::fromStdString(f.text());
}

}  // namespace

class ViewerAccessibilityTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString script_;

private slots:
    void initTestCase() {
        QTestAccessibility::initialize();
        script_ = dir_.filePath("3DBattle.dat");
        QFile file(script_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(twoTanks());
    }
    void cleanupTestCase() { QTestAccessibility::cleanup(); }

    void everyControlHasANameAndARole() {
        MainWindow window(false);
        window.resize(1200, 800);
        window.show();
        QVERIFY(window.openFile(script_));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(zentrik::gui::test::unnamedControls(window).join(", "), QString());
        QWidget* arena = window.arenaView()->widget();
        QCOMPARE(arena->accessibleName(), QString("Arena"));
        QCOMPARE(arena->accessibleDescription(), QString("Press F2 to hear the state of the battle."));
    }

    void f2TellsTheBattleAtTheClickShown_data() {
        QTest::addColumn<int>("click");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("on the way") << 3
                                    << QStringList{"Click 3.", "Tank 1, 01 tank1: column 8, row 5",
                                                   "Tank 2, 02 tank2: column 15, row 5"};
        QTest::newRow("after a death") << 8
                                       << QStringList{"Click 8.", "Tank 1, 01 tank1: column 9, row 5",
                                                      "Tank 2, 02 tank2: dead."};
    }
    void f2TellsTheBattleAtTheClickShown() {
        QFETCH(int, click);
        QFETCH(QStringList, told);
        MainWindow window(false);
        window.resize(1200, 800);
        window.show();
        QVERIFY(window.openFile(script_));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.playback()->seek(click);
        QWidget* arena = window.arenaView()->widget();
        arena->setFocus();
        QTest::keyClick(arena, Qt::Key_F2);
        const QString description = arena->accessibleDescription();
        for (const QString& part : told) QVERIFY2(description.contains(part), qPrintable(description));
        QVERIFY2(description.startsWith(told.first()), qPrintable(description));
        // What a screen reader reads of the arena.
        QCOMPARE(QAccessible::queryAccessibleInterface(arena)->text(QAccessible::Description), description);
        // The status line says it too, on one line.
        QCOMPARE(window.statusText(), QString(description).replace('\n', ' '));
    }
};

QTEST_MAIN(ViewerAccessibilityTest)
#include "accessibility_test.moc"
