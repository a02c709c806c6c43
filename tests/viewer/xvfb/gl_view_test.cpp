// The OpenGL view on a real display (Xvfb): the viewer finds OpenGL usable,
// draws the arena with it while playing and gives pictures that are not
// blank, in 3D and top-down, the window's picture with the arena in it;
// while the camera stands, frames built on the kept still arena (backdrop,
// floor, walls with their shadows) look exactly as frames drawn whole.
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "arena_view.h"
#include "gl_support.h"
#include "main_window.h"
#include "playback.h"
#include "viewer/script_fixture.h"

using namespace zentq3d;

namespace {

int coloursIn(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

}  // namespace

class GlViewTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheBattleWithOpenGl();
};

void GlViewTest::drawsTheBattleWithOpenGl() {
    if (!openGlUsable()) QSKIP("no OpenGL on this display");
    zentq3d::test::ScriptFixture f;
    f.unit(0, 5, 5, 2).unit(1, 12, 5, 4).put(8, 8, '1').put(10, 10, 'F').put(6, 9, '9').put(20, 12, 'H');
    for (int c = 1; c <= 30; ++c) {
        f.record('C', 0, c % 4 ? 'F' : 'R', 5, 5).record('C', 1, 'C', 12, 5).record('E', 1, 'S', 6, 5);
        if (c == 3) f.record('C', 1, 'K', 12, 5);
        f.click();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("3DBattle.dat");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(f.text()));
    file.close();

    MainWindow window(true);
    window.resize(1200, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.arenaView()->accelerated());
    QVERIFY(window.openFile(path));
    window.setSpeed(10);
    window.playback()->play();
    QTest::qWait(400);  // frames drawn while playing
    window.playback()->pause();
    QVERIFY(window.playback()->step() > 0);

    window.playback()->seek(12);
    const QImage arena = window.picture(true);
    QVERIFY2(coloursIn(arena) > 200, "the 3D view is nearly blank");
    window.setTopDown(true);
    const QImage top = window.picture(true);
    QVERIFY2(coloursIn(top) > 100, "the top-down view is nearly blank");
    QVERIFY(top != arena);
    // The first frame after the camera moved is drawn whole; the next ones
    // copy the still arena and draw the tanks, shadows and emblems over it.
    QCOMPARE(window.picture(true), top);
    QCOMPARE(window.picture(true), top);
    // The window's picture carries what the card drew.
    const QImage whole = window.picture(false);
    const QPoint at = window.arenaView()->widget()->mapTo(&window, QPoint(0, 0));
    const QPoint middle = at + QPoint(top.width() / 2, top.height() / 2);
    QCOMPARE(whole.pixel(middle), top.pixel(top.width() / 2, top.height() / 2));
}

QTEST_MAIN(GlViewTest)
#include "gl_view_test.moc"
