// The OpenGL view on a real display (Xvfb): the viewer finds OpenGL usable,
// draws the arena with it while playing and gives pictures that are not
// blank, in 3D and top-down, the window's picture with the arena in it;
// while the camera stands, frames built on the kept still arena (backdrop,
// floor, walls with their shadows) look exactly as frames drawn whole; and
// what reaches the screen is that picture, the right way up, names and all.
#include <QScreen>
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
    void theScreenShowsThePictureDrawn();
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

void GlViewTest::theScreenShowsThePictureDrawn() {
    if (!openGlUsable()) QSKIP("no OpenGL on this display");
    zentq3d::test::ScriptFixture f;
    f.unit(0, 5, 5, 2).unit(1, 30, 20, 4).put(8, 8, '1').put(10, 10, 'F');
    for (int c = 1; c <= 5; ++c) f.record('C', 0, 'F', 5, 5).record('C', 1, 'C', 30, 20).click();
    QTemporaryDir dir;
    const QString path = dir.filePath("3DBattle.dat");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(f.text()));
    file.close();

    MainWindow window(true);
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openFile(path));
    window.playback()->seek(3);
    QTest::qWait(500);  // the frame of click 3 drawn and swapped in
    QWidget* arena = window.arenaView()->widget();
    const QPoint at = arena->mapToGlobal(QPoint(0, 0));
    const QImage shown =
        window.screen()->grabWindow(0, at.x(), at.y(), arena->width(), arena->height()).toImage().convertToFormat(
            QImage::Format_RGB32);
    const QImage drawn = window.picture(true).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), drawn.size());
    // The caption in the top left corner and the sky above the arena tell
    // the right way up from upside down; every pixel should agree.
    int differ = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) differ += shown.pixel(x, y) != drawn.pixel(x, y);
    QVERIFY2(differ == 0, qPrintable(QString("%1 pixels of the screen differ from the picture drawn").arg(differ)));
    QVERIFY(coloursIn(drawn.copy(0, 0, 200, 60)) > 20);  // the caption is there
}

QTEST_MAIN(GlViewTest)
#include "gl_view_test.moc"
