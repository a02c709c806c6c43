// The maps' pictures named in bfield.dat: the ground of each arena (the
// setup screen's preview background and the floor of the 2D battle picture,
// 765 x 480 like the arena) and its backdrop for the 3D viewer.

#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>
#include <functional>

#include "assetgen.h"
#include "canvas.h"

namespace assetgen {

namespace {

// The arena's size in pixels. Seams, blotches and ripples are spread over this whole area.
constexpr int kWidth = 765, kHeight = 480;

// The `dark` colour does triple duty: it is the floor's low end, the bottom of the backdrop's sky
// and the colour the ridges are blended towards.
struct Ground {
    const char* name;  // file name without ".bmp"
    uint32_t seed;
    QColor dark, light;
    // Extra markings drawn over the noise.
    std::function<void(QPainter&, Rng&)> details;
    QColor skyTop, skyHorizon;
};

void plateSeams(QPainter& p, int w, int h, QColor colour) {
    p.setPen(QPen(colour, 1.2));
    // Because of `<=`, both edges get a line when the spacing divides the size. For example,
    // Ground7's 85 x 80 gives 10 columns and 7 rows.
    for (int x = 0; x <= kWidth; x += w) p.drawLine(QPointF(x, 0), QPointF(x, kHeight));
    for (int y = 0; y <= kHeight; y += h) p.drawLine(QPointF(0, y), QPointF(kWidth, y));
}

// Each blotch takes four numbers from `rng` in a fixed order, so changing `count` moves every
// later random draw.
void blotches(QPainter& p, Rng& rng, int count, QColor colour, double minR, double maxR) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(rng.uniform(0, kWidth), rng.uniform(0, kHeight));
        const double r = rng.uniform(minR, maxR);
        QRadialGradient g(c, r);
        g.setColorAt(0, colour);
        g.setColorAt(1, Qt::transparent);
        p.setBrush(g);
        // The gradient fades to transparent at `r`, and the height is squashed to between half and
        // all of the width.
        p.drawEllipse(c, r, r * rng.uniform(0.5, 1.0));
    }
}

QImage groundTexture(const Ground& g) {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    const ValueNoise coarse(g.seed, 64), fine(g.seed + 1, 256);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            // Coarse noise with a 90-pixel cell gives broad patches, and fine noise with a 6-pixel
            // cell gives grain. Their weights, 0.7 and 0.3, sum to 1.
            const double n = 0.7 * coarse.fractal(x / 90.0, y / 90.0, 4) + 0.3 * fine.fractal(x / 6.0, y / 6.0, 2);
            // The blend stretches noise contrast, and `mix` clamps the factor. For example, n 0.25
            // gives `dark`, about 0.81 gives `light`, and 0.53 falls halfway between them.
            line[x] = mix(g.dark, g.light, (n - 0.25) * 1.8).rgb();
        }
    }
    QPainter p(&img);
    prepare(p);
    // The seed offset keeps the details' random stream apart from the two noise lattices, which
    // use seed and seed+1.
    Rng rng(g.seed + 7);
    g.details(p, rng);
    return img;
}

QImage backdrop(const Ground& g) {
    const int w = 1024, h = 256;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    prepare(p);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, g.skyTop);
    // The sky reaches the horizon colour three quarters of the way down and then darkens into the
    // ground colour at the bottom edge.
    sky.setColorAt(0.75, g.skyHorizon);
    sky.setColorAt(1, g.dark);
    p.fillRect(img.rect(), sky);
    Rng rng(g.seed + 3);
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath ridge;
        // Later layers are drawn over earlier ones. Their bases sit at 62%, 72% and 82% of the
        // height, and their peaks rise at most 60, 45 and 30 pixels.
        const double base = h * (0.62 + 0.1 * layer);
        ridge.moveTo(0, h);
        ridge.lineTo(0, base);
        // Each step adds a peak at its midpoint and a low point at its end. The final step may
        // overshoot `w`, and the closing line to (w, h) seals the shape.
        for (double x = 0; x < w;) {
            const double step = rng.uniform(20, 60);
            ridge.lineTo(x + step / 2, base - rng.uniform(10, 60 - layer * 15));
            x += step;
            ridge.lineTo(x, base - rng.uniform(0, 15));
        }
        ridge.lineTo(w, h);
        ridge.closeSubpath();
        p.setPen(Qt::NoPen);
        // Nearer ridges are darker, mixing 0.45, 0.7 and 0.95 of the way from horizon to ground.
        p.setBrush(mix(g.skyHorizon, g.dark, 0.45 + 0.25 * layer));
        p.drawPath(ridge);
    }
    return img;
}

}  // namespace

bool drawGroundArt(const QDir& home) {
    const Ground grounds[] = {
        {"Ground7", 701, QColor(92, 88, 76), QColor(150, 142, 120),
         [](QPainter& p, Rng& rng) {
             plateSeams(p, 85, 80, QColor(40, 38, 32, 90));
             blotches(p, rng, 26, QColor(20, 18, 14, 70), 8, 30);
             p.setPen(QPen(QColor(230, 190, 40, 110), 4));
             // The yellow stripes cross near the arena's centre, at 382 by 240.
             p.drawLine(QPointF(0, 240), QPointF(kWidth, 240));
             p.drawLine(QPointF(382, 0), QPointF(382, kHeight));
         },
         QColor(30, 40, 70), QColor(200, 150, 110)},
        {"Ground1", 101, QColor(48, 84, 36), QColor(104, 142, 62),
         [](QPainter& p, Rng& rng) {
             blotches(p, rng, 40, QColor(140, 170, 80, 60), 10, 40);
             blotches(p, rng, 18, QColor(110, 86, 50, 70), 6, 22);
         },
         QColor(40, 90, 170), QColor(170, 210, 230)},
        {"Ground2", 201, QColor(62, 70, 80), QColor(104, 112, 122),
         [](QPainter& p, Rng& rng) {
             plateSeams(p, 51, 45, QColor(20, 24, 30, 140));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(170, 180, 190, 120));
             // Four dots sit 4 pixels diagonally around each seam crossing. The 51 x 45 step
             // matches the `plateSeams` call above.
             for (int x = 0; x <= kWidth; x += 51)
                 for (int y = 0; y <= kHeight; y += 45)
                     for (QPointF d : {QPointF(4, 4), QPointF(-4, 4), QPointF(4, -4), QPointF(-4, -4)})
                         p.drawEllipse(QPointF(x, y) + d, 1.3, 1.3);
             blotches(p, rng, 20, QColor(110, 60, 30, 60), 6, 24);
         },
         QColor(20, 24, 40), QColor(90, 110, 140)},
        {"Ground3", 301, QColor(30, 48, 28), QColor(70, 90, 48),
         [](QPainter& p, Rng& rng) {
             blotches(p, rng, 45, QColor(70, 52, 30, 80), 8, 30);
             blotches(p, rng, 60, QColor(20, 34, 18, 90), 5, 18);
         },
         QColor(20, 40, 30), QColor(110, 150, 120)},
        {"Ground4", 401, QColor(138, 80, 48), QColor(200, 138, 86),
         [](QPainter& p, Rng& rng) {
             for (int i = 0; i < 60; ++i) {
                 // The phase runs over about one full turn. Each ripple repeats every 2π·40, about
                 // 251 pixels, and is sampled every 8 pixels.
                 const double y = rng.uniform(0, kHeight), amp = rng.uniform(3, 8), phase = rng.uniform(0, 6.28);
                 QPainterPath ripple;
                 for (int x = 0; x <= kWidth; x += 8) {
                     const QPointF pt(x, y + amp * std::sin(x / 40.0 + phase));
                     if (x == 0) ripple.moveTo(pt);
                     else ripple.lineTo(pt);
                 }
                 p.setPen(QPen(QColor(110, 60, 34, 45), 2));
                 p.drawPath(ripple);
             }
             blotches(p, rng, 16, QColor(90, 50, 30, 70), 10, 26);
         },
         QColor(120, 60, 50), QColor(250, 190, 120)},
    };
    bool ok = true;
    for (const Ground& g : grounds) {
        // `&& ok` comes second, so every file is still attempted after an earlier one fails. The
        // floor is written as NAME.bmp and the backdrop as NAMEr.bmp.
        ok = save(groundTexture(g), home, QString("%1.bmp").arg(g.name), "BMP") && ok;
        ok = save(backdrop(g), home, QString("%1r.bmp").arg(g.name), "BMP") && ok;
    }
    return ok;
}

}  // namespace assetgen
