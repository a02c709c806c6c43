// The window's tables keep up with the replay at a pace a player can read:
// every click while it stands or plays slowly, a few times a second while it
// races, and never left behind the click shown once the clicks stop coming.
#include <QElapsedTimer>
#include <QTest>

#include "panel_pacer.h"

using zentq3d::PanelPacer;

class PanelPacerTest : public QObject {
    Q_OBJECT

private slots:
    void followsEveryClickOfASlowReplay();
    void catchesUpWithAFastReplay();
    void showsAFastReplayAFewTimesASecond();
};

void PanelPacerTest::followsEveryClickOfASlowReplay() {
    int click = 0, shown = -1, times = 0;
    PanelPacer pacer([&] {
        shown = click;
        ++times;
    });
    for (click = 1; click <= 20; ++click) {
        pacer.clickShown(true);
        QCOMPARE(shown, click);
    }
    QCOMPARE(times, 20);
}

void PanelPacerTest::catchesUpWithAFastReplay() {
    int click = 0, shown = -1, times = 0;
    PanelPacer pacer([&] {
        shown = click;
        ++times;
    });
    for (click = 1; click <= 30; ++click) pacer.clickShown(false);
    --click;
    QCOMPARE(shown, 1);  // the first at once, the rest wait
    QCOMPARE(times, 1);
    QTRY_COMPARE_WITH_TIMEOUT(shown, 30, 2000);
    QCOMPARE(times, 2);
    // The replay stands again: that click shows at once.
    click = 12;
    pacer.clickShown(true);
    QCOMPARE(shown, 12);
    QTest::qWait(PanelPacer::kFastestMilliseconds + 100);
    QCOMPARE(times, 3);  // nothing was left waiting
}

void PanelPacerTest::showsAFastReplayAFewTimesASecond() {
    int click = 0, times = 0;
    PanelPacer pacer([&] { ++times; });
    QElapsedTimer clock;
    clock.start();
    // A hundred clicks a second for a second and a half.
    while (clock.elapsed() < 1500) {
        ++click;
        pacer.clickShown(false);
        QTest::qWait(10);
    }
    QVERIFY2(times >= 3 && times <= 8, qPrintable(QString("shown %1 times for %2 clicks").arg(times).arg(click)));
}

QTEST_MAIN(PanelPacerTest)
#include "panel_pacer_test.moc"
