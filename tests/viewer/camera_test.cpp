// The camera's overview fits the whole arena, walls and all, to a view of
// any shape (a maximised window, a narrow one, a tall one) and fills it:
// no corner cut off, no wide empty border.
#include <QTest>

#include "camera.h"

using zentq3d::Camera;

namespace {

// How far out the arena's farthest corner falls, in the view's half-widths (1 = the edge).
float reach(const Camera& camera, float aspect) {
    const QMatrix4x4 m = camera.viewProjection(aspect);
    float most = 0;
    for (float x : {0.0f, 45.0f})
        for (float z : {0.0f, 32.0f})
            for (float y : {0.0f, 0.55f}) {
                const QVector4D clip = m.map(QVector4D(x, y, z, 1));
                if (clip.w() <= 0) return 100;
                most = std::max({most, std::fabs(clip.x() / clip.w()), std::fabs(clip.y() / clip.w())});
            }
    return most;
}

}  // namespace

class CameraTest : public QObject {
    Q_OBJECT

private slots:
    void overviewFitsTheArena_data();
    void overviewFitsTheArena();
};

void CameraTest::overviewFitsTheArena_data() {
    QTest::addColumn<float>("aspect");
    QTest::addColumn<bool>("topDown");
    QTest::addColumn<float>("orbit");
    const struct {
        const char* name;
        float aspect;
    } shapes[] = {{"maximised at 1280 x 1024", 1.0f}, {"wide screen", 2.2f}, {"very wide", 3.2f},
                  {"tall and narrow", 0.6f},        {"the old default", 1.4f}};
    for (const auto& s : shapes) {
        QTest::addRow("%s", s.name) << s.aspect << false << 0.0f;
        QTest::addRow("%s, turned", s.name) << s.aspect << false << 150.0f;
        QTest::addRow("%s, top-down", s.name) << s.aspect << true << 0.0f;
    }
}

void CameraTest::overviewFitsTheArena() {
    QFETCH(float, aspect);
    QFETCH(bool, topDown);
    QFETCH(float, orbit);
    Camera camera;
    camera.setAspect(aspect);
    camera.setTopDown(topDown);
    camera.orbit({orbit, 0});
    const float r = reach(camera, aspect);
    QVERIFY2(r <= 1.0f, qPrintable(QString("a corner of the arena is out of the view (%1)").arg(r)));
    QVERIFY2(r >= 0.85f, qPrintable(QString("the arena fills too little of the view (%1)").arg(r)));
}

QTEST_MAIN(CameraTest)
#include "camera_test.moc"
