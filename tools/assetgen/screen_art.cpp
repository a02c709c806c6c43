// The screens' pictures: the star-field background of the main window, the
// title picture, the 3D battle window's backdrop, the picture buttons with
// their icons, the window buttons and the cancel picture.

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <vector>

#include "assetgen.h"
#include "canvas.h"

namespace assetgen {

namespace {

// Cyan accent shared by the floor grid, the hexagonal plating and the ordinary button plates.
const QColor kCyan(90, 210, 255);
// Amber tint, used only for the primary button plates.
const QColor kAmber(255, 176, 40);

// Scatters count stars uniformly over area. Each star takes six draws from rng (x, y, size class,
// size, tint, alpha), so a caller that shares rng shifts every later draw if it changes count.
void stars(QPainter& p, Rng& rng, QRectF area, int count) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double x = rng.uniform(area.left(), area.right()), y = rng.uniform(area.top(), area.bottom());
        // About 93% of stars get a radius of 0.5 to 1.4 px; the rest get 1.5 to 2.6 px.
        const double size = rng.uniform(0.0, 1.0) < 0.93 ? rng.uniform(0.5, 1.4) : rng.uniform(1.5, 2.6);
        QColor c = mix(QColor(255, 255, 255), QColor(170, 210, 255), rng.uniform(0, 1));
        c.setAlphaF(static_cast<float>(rng.uniform(0.25, 1.0)));
        p.setBrush(c);
        p.drawEllipse(QPointF(x, y), size, size);
        // Only large stars with a radius above 2.0 get a halo, so roughly half of the rare big
        // ones glow.
        if (size > 2.0) {
            // The halo's radius is five times the star's, fading from the star's colour at alpha
            // 70 to transparent. Example: a 2.4 px star gets a 12 px halo.
            QRadialGradient halo(QPointF(x, y), size * 5);
            QColor h = c;
            h.setAlpha(70);
            halo.setColorAt(0, h);
            halo.setColorAt(1, Qt::transparent);
            p.setBrush(halo);
            p.drawEllipse(QPointF(x, y), size * 5, size * 5);
        }
    }
}

// Builds a closed six-sided path of circumradius radius around centre.
QPainterPath hexagon(QPointF centre, double radius) {
    QPainterPath path;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30° and stepping 60° puts vertices at 90° and 270°, straight below and above
        // the centre in Qt's downward y, so the hexagon points up and down.
        const double a = M_PI / 3 * i + M_PI / 6;
        const QPointF pt(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// A planet's limb rising from the bottom edge, with its glowing atmosphere,
// its seas and lands drawn from noise, and the lights of its cities.
void planetLimb(QPainter& p, QPointF centre, double radius, QColor surface, QColor rim) {
    // The surface layer is sized to the painter's device. Without a device the rect is empty and
    // the layer has no pixels.
    const QRect visible = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : QRect();
    QRadialGradient atmosphere(centre, radius * 1.06);
    QColor glow = rim;
    // 1/1.06 - 0.002 ≈ 0.941. The rim colour therefore peaks just inside the planet's edge, then
    // fades to alpha 0 at 1.06 × radius, leaving a thin glowing band outside the disc.
    atmosphere.setColorAt(radius / (radius * 1.06) - 0.002, glow);
    glow.setAlpha(0);
    atmosphere.setColorAt(1.0, glow);
    // The transparent stop at 0 keeps the inner part of the atmosphere disc clear. The body is
    // drawn over it anyway.
    atmosphere.setColorAt(0, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(atmosphere);
    p.drawEllipse(centre, radius * 1.06, radius * 1.06);
    // The gradient's focus sits 0.3 × radius above the centre, so the top of the disc (the part
    // that shows) is lightest. Its 1.3 × radius extent means the darkest stop is never fully
    // reached inside the disc.
    QRadialGradient body(centre - QPointF(0, radius * 0.3), radius * 1.3);
    body.setColorAt(0, surface.lighter(130));
    body.setColorAt(0.7, surface);
    body.setColorAt(1, surface.darker(250));
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);
    // The surface, seen from above the night side: dark seas, dim lands, lit cities.
    const ValueNoise land(31, 128), detail(32, 256);
    Rng lights(33);
    // Only rows from the planet's top down to the bottom edge are computed. For 1920 × 1200 with
    // centre y = 2697.6 and radius 1824, top is 873, so the layer is 1920 × 327.
    const int top = std::max(0, static_cast<int>(centre.y() - radius));
    QImage surfaceLayer(visible.width(), visible.height() - top, QImage::Format_ARGB32_Premultiplied);
    surfaceLayer.fill(Qt::transparent);
    for (int y = 0; y < surfaceLayer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(surfaceLayer.scanLine(y));
        for (int x = 0; x < surfaceLayer.width(); ++x) {
            const double dx = x - centre.x(), dy = y + top - centre.y();
            const double d = std::sqrt(dx * dx + dy * dy) / radius;
            // Pixels outside the disc stay transparent, so the atmosphere and body drawn before
            // still show around the limb.
            if (d > 0.999) continue;
            // Foreshortening towards the limb squeezes the features.
            const double squeeze = 1 + 3 * std::pow(d, 6);
            const double n = land.fractal(x / 260.0, (y + top) * squeeze / 260.0, 5);
            const double fine = detail.fractal(x / 40.0, (y + top) * squeeze / 40.0, 3);
            // The land noise decides sea or land by a single threshold. The fine noise only varies
            // the tone within each.
            const bool isLand = n > 0.52;
            QColor c = isLand ? mix(QColor(28, 52, 44), QColor(60, 74, 56), fine) : mix(QColor(8, 26, 42), QColor(14, 40, 62), fine);
            // Brightness falls from full at the centre to 55% at the edge.
            const double shade = 0.55 + 0.45 * (1 - d);
            c = QColor::fromRgbF(static_cast<float>(c.redF() * shade), static_cast<float>(c.greenF() * shade),
                                 static_cast<float>(c.blueF() * shade), 1.0f);
            // City lights need the land noise above 0.6 and a random draw under 0.012 × (1 − d):
            // about 1.2% at the centre and none at the limb. Because of the && order, lights is
            // drawn only on such pixels, so its sequence follows the noise.
            if (isLand && n > 0.6 && lights.uniform(0, 1) < 0.012 * (1 - d)) c = QColor(255, 200, 120);
            line[x] = c.rgba();
        }
    }
    p.drawImage(0, top, surfaceLayer);
    QRadialGradient haze(centre, radius);
    // Cyan haze only in the outer 7% of the radius, rising to alpha 110 at the edge.
    haze.setColorAt(0.93, QColor(80, 200, 255, 0));
    haze.setColorAt(1.0, QColor(80, 200, 255, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(haze);
    p.drawEllipse(centre, radius, radius);
    QPen edge(rim.lighter(140), 2.0);
    p.setPen(edge);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}

// Draws a w × h backdrop in layers: gradient sky, seeded nebulae and stars, then either a
// perspective floor grid or the planet and hex plating, then a vignette. All randomness comes from
// seed.
QImage background(int w, int h, uint32_t seed, bool floorGrid) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    prepare(p);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(3, 6, 14));
    sky.setColorAt(0.55, QColor(8, 18, 34));
    sky.setColorAt(1, QColor(14, 30, 46));
    p.fillRect(img.rect(), sky);
    // rng is shared by the nebulae and the stars, so the star field depends on the seven nebulae
    // drawing their values first.
    Rng rng(seed);
    // Nebula wisps.
    for (int i = 0; i < 7; ++i) {
        // Nebulae stay in the upper 60% of the sky and are squashed to 0.6 of their height. Their
        // colour alternates between purple and teal.
        const QPointF c(rng.uniform(0, w), rng.uniform(0, h * 0.6));
        const double r = rng.uniform(w * 0.12, w * 0.3);
        QRadialGradient g(c, r);
        QColor col = i % 2 ? QColor(60, 40, 120, 38) : QColor(20, 90, 140, 34);
        g.setColorAt(0, col);
        g.setColorAt(1, Qt::transparent);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r, r * 0.6);
    }
    // Star count scales with area: 1920 × 1200 / 2600 gives 886 stars, kept out of the lowest 15%.
    stars(p, rng, QRectF(0, 0, w, h * 0.85), w * h / 2600);
    if (floorGrid) {
        // A perspective floor grid running to a glowing horizon.
        const double horizon = h * 0.58;
        // A band centred near the horizon (from 10% of h above to 5% below) brightens to cyan at
        // 70% of its height.
        QLinearGradient glow(0, horizon - h * 0.1, 0, horizon + h * 0.05);
        glow.setColorAt(0, Qt::transparent);
        glow.setColorAt(0.7, QColor(40, 160, 220, 90));
        glow.setColorAt(1, Qt::transparent);
        p.fillRect(QRectF(0, horizon - h * 0.1, w, h * 0.15), glow);
        QLinearGradient floor(0, horizon, 0, h);
        floor.setColorAt(0, QColor(6, 16, 28));
        floor.setColorAt(1, QColor(4, 10, 18));
        p.fillRect(QRectF(0, horizon, w, h - horizon), floor);
        // 61 lines fan out from 18 px spacing at the horizon to w/9 spacing at the bottom (213 px
        // at 1920), so the outer ones leave the picture sideways.
        for (int i = -30; i <= 30; ++i) {
            QColor c = kCyan;
            c.setAlpha(60);
            p.setPen(QPen(c, 1.2));
            p.drawLine(QPointF(w / 2.0 + i * 18, horizon), QPointF(w / 2.0 + i * w / 9.0, h));
        }
        for (int i = 1; i < 24; ++i) {
            // The exponent 2.2 crowds cross lines towards the horizon. i = 1 gives t ≈ 0.001, i =
            // 12 gives t ≈ 0.22, i = 23 gives t ≈ 0.91. Lines nearer the viewer get brighter and
            // thicker.
            const double t = std::pow(i / 24.0, 2.2);
            const double y = horizon + (h - horizon) * t;
            QColor c = kCyan;
            c.setAlpha(static_cast<int>(25 + 70 * t));
            p.setPen(QPen(c, 1.0 + t));
            p.drawLine(QPointF(0, y), QPointF(w, y));
        }
    } else {
        // The centre lies below the picture by 0.78 × w with radius 0.95 × w, so only a shallow
        // arc rises above the bottom edge, at 873 px on a 1920 × 1200 picture.
        planetLimb(p, QPointF(w * 0.5, h + w * 0.78), w * 0.95, QColor(22, 52, 62), QColor(80, 200, 255, 150));
        // Faint hexagonal plating over the lower half.
        for (int row = 0; row < h / 30 + 2; ++row)
            for (int col = 0; col < w / 52 + 2; ++col) {
                // Rows are 30 px apart and odd rows shift by half the 52 px column pitch. The loop
                // bounds add two extra rows and columns so the right and bottom edges are covered.
                const QPointF c(col * 52 + (row % 2) * 26, row * 30);
                // Fade is 0 down to 35% of the height and reaches 1 at the bottom, so the
                // plating's alpha climbs from 0 to 22.
                const double fade = std::clamp((c.y() / h - 0.35) / 0.65, 0.0, 1.0);
                if (fade <= 0) continue;
                QColor line = kCyan;
                line.setAlpha(static_cast<int>(22 * fade));
                p.setPen(QPen(line, 1));
                p.setBrush(Qt::NoBrush);
                p.drawPath(hexagon(c, 17));
            }
    }
    // The darkening starts at 55% of hypot(w, h)/1.7 (about 1332 px at 1920 × 1200) from the
    // centre. The corners, about 1132 px out, get most of the 170 alpha.
    QRadialGradient vignette(QPointF(w / 2.0, h / 2.0), std::hypot(w, h) / 1.7);
    vignette.setColorAt(0.55, Qt::transparent);
    vignette.setColorAt(1, QColor(0, 0, 0, 170));
    p.fillRect(img.rect(), vignette);
    return img;
}

// Builds a tank outline in unit coordinates, with y = 0 at the track bottom and negative y
// upwards. Only x is negated for a left-facing tank, so it mirrors without turning over.
QPainterPath tankSilhouette(QPointF base, double scale, bool facingRight) {
    QPainterPath path;
    const double s = facingRight ? scale : -scale;
    // pt maps tank coordinates to picture coordinates. x uses the signed s and y the positive
    // scale.
    auto pt = [&](double x, double y) { return QPointF(base.x() + x * s, base.y() + y * scale); };
    path.moveTo(pt(-40, 0));
    path.lineTo(pt(-44, -10));
    path.lineTo(pt(-36, -18));
    path.lineTo(pt(30, -18));
    path.lineTo(pt(42, -10));
    path.lineTo(pt(38, 0));
    path.closeSubpath();
    // normalized() is needed because a mirrored tank yields rects whose left lies right of their
    // right.
    path.addRoundedRect(QRectF(pt(-20, -32), pt(12, -17)).normalized(), 6 * scale, 6 * scale);
    QPainterPath barrel;
    barrel.addRect(QRectF(pt(10, -28), pt(62, -23)).normalized());
    // The barrel is merged by path union, while the turret and wheels are added as separate
    // subpaths.
    path = path.united(barrel);
    for (int i = 0; i < 6; ++i) path.addEllipse(pt(-32 + i * 13, -3), 6 * scale, 6 * scale);
    return path;
}

// Draws the 760 × 320 title picture back to front: sky, stars, gas giant, sun, ridges, tanks,
// beams, logo, subtitle, frame. Each layer covers the ones before it.
QImage titlePicture() {
    const int w = 760, h = 320;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 14, 14);
    // Everything until setClipping(false) is clipped to the rounded frame, which also hides the
    // ridge that overshoots the right edge.
    p.setClipPath(frame);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(10, 8, 30));
    sky.setColorAt(0.45, QColor(58, 24, 70));
    sky.setColorAt(0.72, QColor(200, 84, 50));
    sky.setColorAt(0.8, QColor(250, 170, 80));
    sky.setColorAt(1, QColor(40, 20, 20));
    p.fillRect(img.rect(), sky);
    // The fixed seed keeps the title's stars identical from run to run.
    Rng rng(77);
    stars(p, rng, QRectF(0, 0, w, h * 0.45), 260);
    // A ringed gas giant and the setting sun.
    QRadialGradient giant(QPointF(590, 90), 70);
    giant.setColorAt(0, QColor(230, 190, 150));
    giant.setColorAt(0.8, QColor(150, 90, 90));
    giant.setColorAt(1, QColor(60, 30, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(giant);
    // The disc's radius (62) is smaller than the gradient's (70), so the outermost dark stop only
    // tints the very edge.
    p.drawEllipse(QPointF(590, 90), 62, 62);
    // The rotation around the planet's centre is undone by restore, so later drawing is unrotated.
    p.save();
    p.translate(590, 90);
    p.rotate(-18);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(240, 210, 170, 170), 5));
    p.drawEllipse(QPointF(0, 0), 108, 20);
    p.setPen(QPen(QColor(240, 210, 170, 90), 2));
    p.drawEllipse(QPointF(0, 0), 120, 25);
    p.restore();
    // The sun sits on the far ridge's base line (y = 236), so the ridges drawn next hide its lower
    // half and it appears to set.
    QRadialGradient sun(QPointF(200, 236), 150);
    sun.setColorAt(0, QColor(255, 245, 200));
    sun.setColorAt(0.12, QColor(255, 210, 120));
    sun.setColorAt(0.4, QColor(255, 140, 60, 120));
    sun.setColorAt(1, Qt::transparent);
    p.setBrush(sun);
    p.drawEllipse(QPointF(200, 236), 150, 150);
    // Two ridges of mountains.
    for (int layer = 0; layer < 2; ++layer) {
        QPainterPath ridge;
        const double baseY = layer == 0 ? 236 : 262;
        ridge.moveTo(0, h);
        ridge.lineTo(0, baseY);
        double x = 0;
        // Fixed seeds 11 and 12 give each ridge the same profile every run.
        Rng r(layer == 0 ? 11 : 12);
        // Each step of 30 to 70 px adds a peak at its midpoint and a low point at its end. Peaks
        // rise up to 55 px on the far ridge and 30 px on the near one; low points rise at most 12
        // px.
        while (x < w) {
            const double step = r.uniform(30, 70);
            ridge.lineTo(x + step / 2, baseY - r.uniform(10, layer == 0 ? 55 : 30));
            x += step;
            ridge.lineTo(x, baseY - r.uniform(0, 12));
        }
        ridge.lineTo(w, h);
        ridge.closeSubpath();
        p.setBrush(layer == 0 ? QColor(70, 30, 50) : QColor(30, 14, 26));
        p.drawPath(ridge);
    }
    // Two tanks trading fire across the plain.
    p.setBrush(QColor(12, 6, 12));
    // The left tank, at 0.9 scale, faces right; the right tank faces left. The beams below start
    // at their muzzles: 120 + 62 × 0.9 ≈ 176 and 655 − 62 = 593.
    p.drawPath(tankSilhouette(QPointF(120, 292), 0.9, true));
    p.drawPath(tankSilhouette(QPointF(655, 296), 1.0, false));
    withGlow(p, img.size(), 8, [](QPainter& g) {
        g.setPen(QPen(QColor(120, 230, 255), 3, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(178, 264), QPointF(420, 250));
        g.setPen(QPen(QColor(255, 120, 60), 3, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(594, 266), QPointF(470, 258));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(255, 220, 160));
        // The flash between the two beam ends marks where the shots meet.
        g.drawEllipse(QPointF(445, 254), 9, 9);
    });
    // The logo.
    QFont logo = gameFont(104, QFont::Black);
    logo.setLetterSpacing(QFont::AbsoluteSpacing, 10);
    QPainterPath text;
    // addText places the text's baseline at y = 0. The translate then centres the actual glyph
    // bounds horizontally and puts the baseline at y = 136.
    text.addText(0, 0, logo, "ZENTRIK");
    const QRectF bounds = text.boundingRect();
    text.translate((w - bounds.width()) / 2 - bounds.left(), 136);
    // The glow copy is drawn first, so the metal-filled text sits on top of its halo.
    withGlow(p, img.size(), 14, [&](QPainter& g) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(60, 190, 255, 220));
        g.drawPath(text);
    });
    // The gradient uses the translated path's bounds. It must come after the translate, or the
    // bands would fall above the letters.
    QLinearGradient metal(0, text.boundingRect().top(), 0, text.boundingRect().bottom());
    metal.setColorAt(0, QColor(255, 255, 255));
    metal.setColorAt(0.45, QColor(180, 210, 235));
    metal.setColorAt(0.5, QColor(90, 120, 150));
    metal.setColorAt(1, QColor(200, 225, 245));
    p.setPen(QPen(QColor(10, 20, 40), 3));
    p.setBrush(metal);
    p.drawPath(text);
    QFont sub = gameFont(17, QFont::Bold);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 7);
    p.setFont(sub);
    p.setPen(QColor(255, 226, 170));
    p.drawText(QRectF(0, 150, w, 30), Qt::AlignHCenter | Qt::AlignVCenter, "TANK  A.I.  BATTLE  SIMULATOR");
    // Clipping is switched off so the whole 2 px frame line shows. Clipped to the frame path
    // itself, its outer half would be cut.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 210, 255, 200), 2));
    p.drawPath(frame);
    return img;
}

// A bevelled plate for picture buttons, drawn to be stretched by its border.
QImage buttonPlate(QColor tint, bool hot) {
    // Body is inset 3 px so a hot plate's glow has room within the 192 × 56 image.
    const int w = 192, h = 56;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    const QRectF body(3, 3, w - 6, h - 6);
    if (hot)
        withGlow(p, img.size(), 6, [&](QPainter& g) {
            g.setPen(QPen(tint, 3));
            g.drawRoundedRect(body, 10, 10);
        });
    QLinearGradient steel(0, body.top(), 0, body.bottom());
    // Only the top stop takes 18% of the tint. Hot plates lighten the top two stops by 25%.
    steel.setColorAt(0, mix(QColor(70, 84, 102), tint, 0.18).lighter(hot ? 125 : 100));
    steel.setColorAt(0.5, QColor(28, 38, 52).lighter(hot ? 125 : 100));
    steel.setColorAt(1, QColor(16, 22, 32));
    p.setPen(QPen(QColor(6, 10, 16), 1.5));
    p.setBrush(steel);
    p.drawRoundedRect(body, 10, 10);
    QColor line = tint;
    // The inner outline is fully opaque on hot plates and at alpha 170 otherwise.
    line.setAlpha(hot ? 255 : 170);
    p.setPen(QPen(line, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(3, 3, -3, -3), 7, 7);
    QLinearGradient shine(0, body.top(), 0, body.center().y());
    shine.setColorAt(0, QColor(255, 255, 255, 60));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // The shine covers the upper half of the body. On the 50 px body it runs from y = 7 to y = 28.
    p.drawRoundedRect(body.adjusted(4, 4, -4, -body.height() / 2), 6, 6);
    return img;
}

using IconDraw = std::function<void(QPainter&)>;

// Icons are drawn on a 64 x 64 grid with a light pen and a soft glow.
QImage icon(const IconDraw& draw, QColor colour = QColor(225, 245, 255)) {
    QImage img = canvas(64, 64);
    QPainter p(&img);
    prepare(p);
    withGlow(p, img.size(), 5, [&](QPainter& g) {
        g.setPen(QPen(colour, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(Qt::NoBrush);
        draw(g);
    });
    return img;
}

// Pairs a file stem, saved as pictures/icons/<name>.png, with the routine that draws it.
struct NamedIcon {
    const char* name;
    IconDraw draw;
};

// Each entry draws on the 64 × 64 grid and relies on the pen set by icon(). Most leave the brush
// empty for outlines.
std::vector<NamedIcon> icons() {
    return {
        {"setup", [](QPainter& p) {
             p.drawEllipse(QPointF(32, 32), 17, 17);
             p.drawEllipse(QPointF(32, 32), 5, 5);
             p.drawLine(QPointF(32, 6), QPointF(32, 18));
             p.drawLine(QPointF(32, 46), QPointF(32, 58));
             p.drawLine(QPointF(6, 32), QPointF(18, 32));
             p.drawLine(QPointF(46, 32), QPointF(58, 32));
         }},
        {"editor", [](QPainter& p) {
             p.drawRoundedRect(QRectF(12, 8, 32, 46), 4, 4);
             p.drawLine(QPointF(19, 20), QPointF(36, 20));
             p.drawLine(QPointF(19, 29), QPointF(30, 29));
             p.drawLine(QPointF(19, 38), QPointF(26, 38));
             // Brush set to the pen colour so the pencil shape is solid.
             p.setBrush(p.pen().color());
             QPainterPath pen;
             pen.moveTo(54, 24);
             pen.lineTo(60, 30);
             pen.lineTo(38, 52);
             pen.lineTo(30, 54);
             pen.lineTo(32, 46);
             pen.closeSubpath();
             p.drawPath(pen);
         }},
        {"exit", [](QPainter& p) {
             // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock.
             // Starting at 120° and spanning 300° leaves a 60° gap at the top, where the line
             // below passes.
             p.drawArc(QRectF(12, 12, 40, 40), 120 * 16, 300 * 16);
             p.drawLine(QPointF(32, 6), QPointF(32, 30));
         }},
        {"help", [](QPainter& p) {
             p.drawEllipse(QPointF(32, 32), 24, 24);
             QPainterPath q;
             q.moveTo(24, 25);
             q.cubicTo(24, 14, 41, 13, 41, 24);
             q.cubicTo(41, 31, 32, 31, 32, 39);
             p.drawPath(q);
             // With the 4.5 px round-cap pen, drawPoint makes the question mark's dot.
             p.drawPoint(QPointF(32, 48));
         }},
        {"summary", [](QPainter& p) {
             p.drawRoundedRect(QRectF(12, 8, 40, 48), 5, 5);
             // Odd lines end at x = 36 and even ones at 44, so the rows look like text of varied
             // length.
             for (int i = 0; i < 4; ++i) p.drawLine(QPointF(20, 19 + i * 9), QPointF(i % 2 ? 36 : 44, 19 + i * 9));
         }},
        {"debug", [](QPainter& p) {
             p.drawEllipse(QRectF(20, 18, 24, 32));
             p.drawLine(QPointF(32, 18), QPointF(32, 50));
             p.drawLine(QPointF(26, 12), QPointF(22, 6));
             p.drawLine(QPointF(38, 12), QPointF(42, 6));
             for (int i = 0; i < 3; ++i) {
                 p.drawLine(QPointF(20, 24 + i * 10), QPointF(8, 20 + i * 12));
                 p.drawLine(QPointF(44, 24 + i * 10), QPointF(56, 20 + i * 12));
             }
         }},
        {"clear", [](QPainter& p) {
             p.drawEllipse(QPointF(32, 32), 23, 23);
             p.drawLine(QPointF(22, 22), QPointF(42, 42));
             p.drawLine(QPointF(42, 22), QPointF(22, 42));
         }},
        {"back", [](QPainter& p) {
             p.drawLine(QPointF(10, 32), QPointF(54, 32));
             p.drawLine(QPointF(10, 32), QPointF(26, 16));
             p.drawLine(QPointF(10, 32), QPointF(26, 48));
         }},
        {"recorder", [](QPainter& p) {
             p.drawEllipse(QPointF(20, 22), 11, 11);
             p.drawEllipse(QPointF(44, 22), 11, 11);
             p.drawRoundedRect(QRectF(8, 34, 40, 22), 4, 4);
             QPainterPath lens;
             lens.moveTo(48, 40);
             lens.lineTo(58, 34);
             lens.lineTo(58, 56);
             lens.lineTo(48, 50);
             // The lens path is left open, so its back edge is formed by the body's right side at
             // x = 48.
             p.drawPath(lens);
         }},
        {"start", [](QPainter& p) {
             QPainterPath play;
             play.moveTo(18, 10);
             play.lineTo(54, 32);
             play.lineTo(18, 54);
             play.closeSubpath();
             QColor fill = p.pen().color();
             // The play triangle gets a translucent fill of the pen colour at alpha 110.
             fill.setAlpha(110);
             p.setBrush(fill);
             p.drawPath(play);
         }},
        {"print", [](QPainter& p) {
             p.drawRect(QRectF(18, 8, 28, 16));
             p.drawRoundedRect(QRectF(8, 24, 48, 22), 4, 4);
             p.drawRect(QRectF(18, 38, 28, 18));
             p.drawLine(QPointF(24, 46), QPointF(40, 46));
         }},
        {"save", [](QPainter& p) {
             p.drawRoundedRect(QRectF(8, 8, 48, 48), 5, 5);
             p.drawRect(QRectF(18, 8, 26, 16));
             p.drawRect(QRectF(16, 34, 32, 22));
         }},
        {"delete", [](QPainter& p) {
             p.drawLine(QPointF(10, 16), QPointF(54, 16));
             p.drawLine(QPointF(24, 16), QPointF(26, 8));
             p.drawLine(QPointF(26, 8), QPointF(38, 8));
             p.drawLine(QPointF(38, 8), QPointF(40, 16));
             QPainterPath can;
             can.moveTo(14, 16);
             can.lineTo(18, 56);
             can.lineTo(46, 56);
             can.lineTo(50, 16);
             p.drawPath(can);
             p.drawLine(QPointF(26, 26), QPointF(27, 46));
             p.drawLine(QPointF(38, 26), QPointF(37, 46));
         }},
        {"load", [](QPainter& p) {
             QPainterPath folder;
             folder.moveTo(6, 52);
             folder.lineTo(6, 14);
             folder.lineTo(24, 14);
             folder.lineTo(30, 20);
             folder.lineTo(52, 20);
             folder.lineTo(52, 28);
             p.drawPath(folder);
             QPainterPath front;
             front.moveTo(6, 52);
             front.lineTo(16, 28);
             front.lineTo(60, 28);
             front.lineTo(50, 52);
             front.closeSubpath();
             p.drawPath(front);
         }},
        {"tournament", [](QPainter& p) {
             QPainterPath cup;
             cup.moveTo(18, 8);
             cup.lineTo(46, 8);
             cup.cubicTo(46, 30, 40, 38, 32, 38);
             cup.cubicTo(24, 38, 18, 30, 18, 8);
             p.drawPath(cup);
             p.drawArc(QRectF(6, 10, 16, 18), 90 * 16, 180 * 16);
             p.drawArc(QRectF(42, 10, 16, 18), 270 * 16, 180 * 16);
             p.drawLine(QPointF(32, 38), QPointF(32, 48));
             p.drawLine(QPointF(20, 56), QPointF(44, 56));
             p.drawLine(QPointF(24, 48), QPointF(40, 48));
         }},
        {"replay", [](QPainter& p) {
             p.drawEllipse(QPointF(32, 32), 24, 24);
             QPainterPath play;
             play.moveTo(26, 20);
             play.lineTo(44, 32);
             play.lineTo(26, 44);
             play.closeSubpath();
             // Unlike "start", this triangle is filled solid with the pen colour.
             p.setBrush(p.pen().color());
             p.drawPath(play);
         }},
        {"options", [](QPainter& p) {
             for (int i = 0; i < 3; ++i) {
                 const double y = 16 + i * 16;
                 p.drawLine(QPointF(8, y), QPointF(56, y));
                 // Knobs are filled dark so the slider line behind them is covered. The middle
                 // knob sits right, at x = 40, and the others left, at x = 22.
                 p.setBrush(QColor(20, 30, 40));
                 p.drawEllipse(QPointF(i == 1 ? 40 : 22, y), 6, 6);
             }
         }},
    };
}

// kind 0 draws a minimise bar, 1 a maximise box, 2 a close cross on a red plate. Any other value
// gives a blank blue plate.
QImage windowButton(int kind) {
    QImage img = canvas(32, 32);
    QPainter p(&img);
    prepare(p);
    const QColor base = kind == 2 ? QColor(170, 40, 40) : QColor(40, 60, 80);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(1, base.darker(150));
    p.setPen(QPen(QColor(140, 200, 230, 160), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    p.setPen(QPen(QColor(235, 245, 255), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (kind == 0) p.drawLine(QPointF(9, 21), QPointF(23, 21));
    if (kind == 1) p.drawRect(QRectF(9, 9, 14, 13));
    if (kind == 2) {
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
    }
    return img;
}

QImage cancelPicture() {
    const int w = 280, h = 88;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    // Body is inset 6 px to leave room for the red glow in the 280 × 88 image.
    const QRectF body(6, 6, w - 12, h - 12);
    withGlow(p, img.size(), 8, [&](QPainter& g) {
        g.setPen(QPen(QColor(255, 70, 50), 4));
        g.drawRoundedRect(body, 16, 16);
    });
    QLinearGradient red(0, body.top(), 0, body.bottom());
    red.setColorAt(0, QColor(190, 40, 30));
    red.setColorAt(0.5, QColor(120, 18, 16));
    red.setColorAt(1, QColor(70, 8, 8));
    p.setPen(QPen(QColor(30, 0, 0), 2));
    p.setBrush(red);
    p.drawRoundedRect(body, 16, 16);
    // Hazard stripes along the edges.
    p.save();
    QPainterPath inner;
    inner.addRoundedRect(body.adjusted(4, 4, -4, -4), 12, 12);
    QPainterPath core;
    core.addRoundedRect(body.adjusted(12, 12, -12, -12), 8, 8);
    // The clip keeps the stripes in the band between insets of 4 and 12 px, so they run only along
    // the edges.
    p.setClipPath(inner.subtracted(core));
    p.setPen(Qt::NoPen);
    // Each stripe is an 11 px parallelogram rising at 45° (run h over height h), repeated every 22
    // px. Starting at x = −h lets the slanted stripes reach the left edge.
    for (int x = -h; x < w + h; x += 22) {
        QPainterPath stripe;
        stripe.moveTo(x, h);
        stripe.lineTo(x + 11, h);
        stripe.lineTo(x + 11 + h, 0);
        stripe.lineTo(x + h, 0);
        p.setBrush(QColor(255, 200, 40, 200));
        p.drawPath(stripe);
    }
    // Restore drops the stripe clip before the icon and label are drawn.
    p.restore();
    p.setPen(QPen(QColor(255, 235, 225), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QPointF(52, h / 2.0), 16, 16);
    p.drawLine(QPointF(44, h / 2.0 - 8), QPointF(60, h / 2.0 + 8));
    p.drawLine(QPointF(60, h / 2.0 - 8), QPointF(44, h / 2.0 + 8));
    QFont f = gameFont(24, QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(f);
    // The label is centred in the area right of the crossed circle, from x = 78 to 14 px short of
    // the right edge.
    p.drawText(QRectF(78, 0, w - 92, h), Qt::AlignCenter, "CANCEL");
    return img;
}

}  // namespace

// Writes every screen picture under home. Each save sits left of && ok, so every file is still
// attempted after a failure; the result is false if any save failed.
bool drawScreenArt(const QDir& home) {
    // Both backgrounds are 1920 × 1200. The window background uses seed 5 and the planet; the 3D
    // backdrop uses seed 9 and the floor grid.
    bool ok = save(background(1920, 1200, 5, false), home, "pictures/background.png");
    ok = save(background(1920, 1200, 9, true), home, "pictures/battle3d.png") && ok;
    ok = save(titlePicture(), home, "pictures/title.png") && ok;
    // Cyan plates are the ordinary buttons and amber plates the primary ones, each in a normal and
    // a hot form.
    ok = save(buttonPlate(kCyan, false), home, "pictures/button.png") && ok;
    ok = save(buttonPlate(kCyan, true), home, "pictures/button_hot.png") && ok;
    ok = save(buttonPlate(kAmber, false), home, "pictures/button_primary.png") && ok;
    ok = save(buttonPlate(kAmber, true), home, "pictures/button_primary_hot.png") && ok;
    // icons() is rebuilt here, and each entry's name becomes the file stem under pictures/icons.
    for (const NamedIcon& i : icons()) ok = save(icon(i.draw), home, QString("pictures/icons/%1.png").arg(i.name)) && ok;
    ok = save(windowButton(0), home, "pictures/window_minimise.png") && ok;
    ok = save(windowButton(1), home, "pictures/window_maximise.png") && ok;
    ok = save(windowButton(2), home, "pictures/window_close.png") && ok;
    ok = save(cancelPicture(), home, "pictures/cancel.png") && ok;
    ok = save(applicationIcon("Z"), home, "pictures/icon.png") && ok;
    return ok;
}

}  // namespace assetgen
