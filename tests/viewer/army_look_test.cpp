// Armies a player can tell apart: the five army colours stay far apart for
// normal sight and under the common colour-blindness simulations, each
// army's emblem (painted on its tanks) wears its army's colour, and the
// names over the tanks never cover one another, however close the tanks.
#include <QTest>
#include <cmath>

#include "camera.h"
#include "overlay.h"
#include "palette.h"

using namespace zentq3d;

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// CIELAB of linear RGB.
std::array<double, 3> lab(const std::array<double, 3>& rgb) {
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The colour as seen through `m` (a simulation of colour blindness, on linear RGB).
std::array<double, 3> seen(const QColor& c, const Matrix& m) {
    const std::array<double, 3> l = {linear(c.redF()), linear(c.greenF()), linear(c.blueF())};
    std::array<double, 3> out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2], 0.0, 1.0);
    return lab(out);
}

}  // namespace

class ArmyLookTest : public QObject {
    Q_OBJECT

private slots:
    void armyColoursStayApart_data();
    void armyColoursStayApart();
    void emblemsWearTheirArmysColour();
    void namesNeverCoverEachOther_data();
    void namesNeverCoverEachOther();
    void namesKeepToTheArena_data();
    void namesKeepToTheArena();
};

void ArmyLookTest::armyColoursStayApart_data() {
    QTest::addColumn<Matrix>("sight");
    // Full-strength simulations of the three kinds of dichromacy.
    QTest::newRow("normal sight") << Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    QTest::newRow("protanopia") << Matrix{{{0.152286, 1.052583, -0.204868},
                                           {0.114503, 0.786281, 0.099216},
                                           {-0.003882, -0.048116, 1.051998}}};
    QTest::newRow("deuteranopia") << Matrix{{{0.367322, 0.860646, -0.227968},
                                             {0.280085, 0.672501, 0.047413},
                                             {-0.011820, 0.042940, 0.968881}}};
    QTest::newRow("tritanopia") << Matrix{{{1.255528, -0.076749, -0.178779},
                                           {-0.078411, 0.930809, 0.147602},
                                           {0.004733, 0.691367, 0.303900}}};
}

void ArmyLookTest::armyColoursStayApart() {
    QFETCH(Matrix, sight);
    for (int a = 1; a <= 5; ++a) {
        for (int b = a + 1; b <= 5; ++b) {
            const auto x = seen(armyColour(a), sight), y = seen(armyColour(b), sight);
            const double apart = std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]);
            QVERIFY2(apart >= 30, qPrintable(QString("armies %1 and %2 are only %3 apart").arg(a).arg(b).arg(apart)));
        }
    }
}

void ArmyLookTest::emblemsWearTheirArmysColour() {
    const Matrix normal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int army = 1; army <= 5; ++army) {
        // The badge's mean colour, its sign and outline left out.
        const QImage emblem = armyEmblemPicture(army);
        QCOMPARE(emblem.size(), QSize(kEmblemPicturePixels, kEmblemPicturePixels));
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = 0; y < emblem.height(); ++y)
            for (int x = 0; x < emblem.width(); ++x) {
                const QColor c = emblem.pixelColor(x, y);
                if (c.alpha() < 250 || c.saturationF() < 0.3) continue;
                r += c.redF(), g += c.greenF(), b += c.blueF(), ++n;
            }
        QVERIFY2(n > 200, qPrintable(QString("emblem %1 has next to no colour").arg(army)));
        const auto mean = seen(QColor::fromRgbF(static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)), normal);
        int nearest = 0;
        double best = 1e9;
        for (int other = 1; other <= 5; ++other) {
            const auto o = seen(armyColour(other), normal);
            const double apart = std::hypot(mean[0] - o[0], mean[1] - o[1], mean[2] - o[2]);
            if (apart < best) best = apart, nearest = other;
        }
        QVERIFY2(nearest == army, qPrintable(QString("emblem %1 looks like army %2's colour").arg(army).arg(nearest)));
    }
}

void ArmyLookTest::namesNeverCoverEachOther_data() {
    QTest::addColumn<int>("units");
    QTest::addColumn<double>("spacing");  // pixels between neighbouring tanks
    QTest::newRow("ten in a row, cell by cell") << 10 << 14.0;
    QTest::newRow("ten on one spot") << 10 << 0.0;
    QTest::newRow("two apart") << 2 << 200.0;
}

void ArmyLookTest::namesNeverCoverEachOther() {
    QFETCH(int, units);
    QFETCH(double, spacing);
    std::vector<QRectF> boxes;
    for (int k = 0; k < units; ++k) boxes.emplace_back(300 + spacing * k - 50, 400 + (k % 2) * 3, 100, 20);
    const std::vector<QRectF> asked = boxes;
    separateLabels(boxes);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        QCOMPARE(boxes[i].size(), asked[i].size());
        QVERIFY2(boxes[i].bottom() <= asked[i].bottom() && boxes[i].left() == asked[i].left(), "a name moved sideways or down");
        for (std::size_t j = 0; j < i; ++j) QVERIFY2(!boxes[i].intersects(boxes[j]), qPrintable(QString("names %1 and %2 overlap").arg(j).arg(i)));
    }
    QCOMPARE(boxes.front(), asked.front());  // the first keeps its place
    if (spacing > 150) QCOMPARE(boxes, asked);  // names apart stay where they are
}

void ArmyLookTest::namesKeepToTheArena_data() {
    QTest::addColumn<bool>("topDown");
    QTest::newRow("from above") << true;
    QTest::newRow("overview") << false;
}

// Tanks by the arena's west and east walls in a view wider than the arena:
// their names stay on the arena, not over the backdrop beside it.
void ArmyLookTest::namesKeepToTheArena() {
    QFETCH(bool, topDown);
    Camera camera;
    camera.setTopDown(topDown);
    const QSize size(1000, 480);
    camera.setAspect(float(size.width()) / float(size.height()));
    const QMatrix4x4 sight = camera.viewProjection(float(size.width()) / float(size.height()));
    Scene scene;
    for (const QVector3D& at : {QVector3D(0.5f, 1, 16), QVector3D(44.5f, 1, 16), QVector3D(0.5f, 1, 0.5f)})
        scene.labels.push_back({at, "07 node_camper", QColor(Qt::white), false, 2});
    const QRectF arena = arenaOnView(sight, size);
    QVERIFY(arena.width() > 100 && arena.width() < size.width() - 100);
    for (const OverlayTag& tag : placeOverlay(scene, sight, size, QFont()))
        QVERIFY2(arena.contains(tag.box), qPrintable(QString("%1 %2 %3 %4").arg(tag.box.left()).arg(tag.box.top()).arg(tag.box.right()).arg(tag.box.bottom())));
}

QTEST_MAIN(ArmyLookTest)
#include "army_look_test.moc"
