// The setup screen's small pictures: the roster slot lights (unlit, lit and
// the marker drawn over either) and the five army emblems.

#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "assetgen.h"
#include "canvas.h"

namespace assetgen {

namespace {

// Draws one roster light on a 40 x 40 canvas centred at (20, 20), from the back outward: a halo of
// radius 20 only when lit, a bezel of radius 12, a dome of radius 9 and a small glint. Each layer
// covers the one before it, so the halo has to come first or it would hide the bezel. Only the lit
// halo and dome use `colour`; the unlit dome is a fixed dark grey-green whatever colour is passed.
QImage light(QColor colour, bool lit) {
    QImage img = canvas(40, 40);
    QPainter p(&img);
    prepare(p);
    const QPointF c(20, 20);
    if (lit) {
        // The halo holds alpha 150 from the centre out to 35% of its radius (7 px), then fades to
        // nothing at 20 px, well past the bezel's edge.
        QRadialGradient halo(c, 20);
        QColor h = colour;
        h.setAlpha(150);
        halo.setColorAt(0.35, h);
        halo.setColorAt(1, Qt::transparent);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, 20, 20);
    }
    // The bezel is flat grey out to 70% of its radius (8.4 px) and darkens toward its rim at 12
    // px. The dome covers everything inside 9 px, so only the ring between 9 and 12 px shows.
    QRadialGradient bezel(c, 12);
    bezel.setColorAt(0.7, QColor(120, 130, 140));
    bezel.setColorAt(1, QColor(30, 34, 40));
    p.setPen(QPen(QColor(10, 12, 16), 1));
    p.setBrush(bezel);
    p.drawEllipse(c, 12, 12);
    // The dome's gradient is centred 3 px up and left of the disc, so its brightest spot reads as
    // light falling from the top left.
    QRadialGradient dome(c - QPointF(3, 3), 11);
    if (lit) {
        dome.setColorAt(0, QColor(255, 255, 255));
        dome.setColorAt(0.3, colour.lighter(140));
        dome.setColorAt(1, colour.darker(160));
    } else {
        dome.setColorAt(0, QColor(90, 100, 96));
        dome.setColorAt(1, QColor(20, 26, 24));
    }
    p.setBrush(dome);
    p.drawEllipse(c, 9, 9);
    // The glint is stronger on a lit light (alpha 200) than on an unlit one (alpha 70), and it
    // keeps the bezel's dark 1 px outline.
    p.setBrush(QColor(255, 255, 255, lit ? 200 : 70));
    p.drawEllipse(c - QPointF(3.5, 3.5), 2.5, 2);
    return img;
}

// The marker: a pulsing amber ring with a pointer, drawn over a lit or an unlit light.
QImage marker() {
    QImage img = canvas(40, 40);
    QPainter p(&img);
    prepare(p);
    // The ring of radius 15 and the four ticks are all drawn inside withGlow's callback, on the
    // painter it hands back.
    withGlow(p, img.size(), 4, [](QPainter& g) {
        g.setPen(QPen(QColor(255, 180, 30), 2.6));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QPointF(20, 20), 15, 15);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(255, 200, 60));
        // Each tick is a triangle with its point 13 px from the centre, inside the ring, and its
        // base 19.5 px out, beyond it. Turning 90 degrees on each pass puts the ticks at the top,
        // right, bottom and left. save and restore undo each translate and rotate; without them
        // the turns and shifts would pile up from one pass to the next.
        for (int i = 0; i < 4; ++i) {
            g.save();
            g.translate(20, 20);
            g.rotate(90 * i);
            QPainterPath tick;
            tick.moveTo(0, -13);
            tick.lineTo(-4, -19.5);
            tick.lineTo(4, -19.5);
            tick.closeSubpath();
            g.drawPath(tick);
            g.restore();
        }
    });
    return img;
}

// Builds 2 x points vertices that alternate between the outer and inner radius, starting with an
// outer one straight above the centre (-pi/2). Each step turns by pi / points. For points = 5 the
// steps are 36 degrees, so the first inner vertex sits at -54 degrees.
QPainterPath star(QPointF c, double outer, double inner, int points) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = -M_PI / 2 + M_PI * i / points;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// Places `sides` vertices evenly on radius r, starting at angle `turn`. With turn = 0 the first
// vertex is due right of the centre. Because y grows downward, increasing angles run clockwise on
// screen.
QPainterPath polygon(QPointF c, double r, int sides, double turn) {
    QPainterPath path;
    for (int i = 0; i < sides; ++i) {
        const double a = turn + 2 * M_PI * i / sides;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// A symmetric shield in the 64 x 64 badge's own coordinates. It has a point at (32, 4), shoulders
// at y = 10 running from x = 6 to 58, and a tip at (32, 61).
QPainterPath shieldShape() {
    QPainterPath s;
    s.moveTo(32, 4);
    s.cubicTo(44, 10, 52, 10, 58, 10);
    s.cubicTo(58, 36, 50, 52, 32, 61);
    s.cubicTo(14, 52, 6, 36, 6, 10);
    s.cubicTo(12, 10, 20, 10, 32, 4);
    return s;
}

// Army n: its colour, the outline of its badge and the sign on it.
QImage emblem(int army) {
    // The armies' colours as the battle viewer paints their tanks, chosen to
    // stay apart for players who do not tell red from green or blue from
    // yellow; the badge's shape and sign tell them apart besides.
    static const std::array<QColor, 5> kColours = {QColor(214, 84, 32), QColor(80, 112, 255), QColor(16, 230, 160),
                                                   QColor(240, 236, 70), QColor(250, 150, 230)};
    // army must be 1 to 5, because it indexes the five colours at army - 1.
    const QColor colour = kColours[static_cast<std::size_t>(army - 1)];
    // A light sign on the dark badges, a dark one on the light.
    const double luma = 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
    const QColor sign = luma > 0.6 ? QColor(28, 24, 22) : QColor(255, 250, 235);
    QImage img = canvas(64, 64);
    QPainter p(&img);
    prepare(p);
    const QPointF c(32, 32);
    QPainterPath badge;
    // The default case covers army 5.
    switch (army) {
        case 1: badge.addEllipse(c, 28, 28); break;
        case 2: badge = polygon(c, 30, 6, 0); break;
        case 3: badge = shieldShape(); break;
        // Rotating the square by pi/4 makes it axis-aligned, with half-width 30 / sqrt 2, or about
        // 21.2. The diamond's points at radius 24 poke past its sides, so the union has eight
        // points.
        case 4: badge = polygon(c, 30, 4, M_PI / 4).united(polygon(c, 24, 4, 0)); break;
        // An octagon turned by pi/8 has flat edges facing up, down, left and right.
        default: badge = polygon(c, 29, 8, M_PI / 8); break;
    }
    // The glow outline is painted first, so the gradient fill and light rim that follow sit on top
    // of it.
    withGlow(p, img.size(), 4, [&](QPainter& g) {
        QColor halo = colour;
        halo.setAlpha(120);
        g.setPen(QPen(halo, 3));
        g.setBrush(Qt::NoBrush);
        g.drawPath(badge);
    });
    // The fill's bright centre sits 8 px left of and 10 px above the badge centre, matching the
    // top-left light on the roster lights.
    QRadialGradient fill(c - QPointF(8, 10), 40);
    fill.setColorAt(0, colour.lighter(150));
    fill.setColorAt(0.6, colour);
    fill.setColorAt(1, colour.darker(220));
    p.setPen(QPen(QColor(240, 240, 230), 2.2));
    p.setBrush(fill);
    p.drawPath(badge);
    // A thin translucent dark edge is used for every sign except the default one, which sets its
    // own pen.
    p.setPen(QPen(QColor(20, 16, 16, 160), 1));
    p.setBrush(sign);
    switch (army) {
        case 1: p.drawPath(star(c, 18, 7.5, 5)); break;
        case 2: {
            QPainterPath bolt;
            bolt.moveTo(36, 10);
            bolt.lineTo(20, 35);
            bolt.lineTo(31, 35);
            bolt.lineTo(26, 54);
            bolt.lineTo(45, 27);
            bolt.lineTo(34, 27);
            bolt.closeSubpath();
            p.drawPath(bolt);
            break;
        }
        case 3:
            // Three chevrons start at y = 18, 29 and 40. Each is a 5 px thick band whose apex is
            // at (32, y) and whose arms end at x = 18 and 46, down to y + 13.
            for (int i = 0; i < 3; ++i) {
                QPainterPath chevron;
                const double y = 18 + i * 11;
                chevron.moveTo(18, y + 8);
                chevron.lineTo(32, y);
                chevron.lineTo(46, y + 8);
                chevron.lineTo(46, y + 13);
                chevron.lineTo(32, y + 5);
                chevron.lineTo(18, y + 13);
                chevron.closeSubpath();
                p.drawPath(chevron);
            }
            break;
        case 4: {
            QPainterPath crown;
            crown.moveTo(16, 42);
            crown.lineTo(14, 22);
            crown.lineTo(23, 31);
            crown.lineTo(32, 17);
            crown.lineTo(41, 31);
            crown.lineTo(50, 22);
            crown.lineTo(48, 42);
            crown.closeSubpath();
            p.drawPath(crown);
            p.drawRect(QRectF(16, 44, 32, 5));
            break;
        }
        // A crosshair: a ring of radius 13 and four spokes, each running 8 px from the ring toward
        // the badge edge, stroked in the sign colour 3 px wide. The brush is set back to the sign
        // colour only for the centre dot.
        default:
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(sign, 3));
            p.drawEllipse(c, 13, 13);
            p.drawLine(QPointF(32, 12), QPointF(32, 24));
            p.drawLine(QPointF(32, 40), QPointF(32, 52));
            p.drawLine(QPointF(12, 32), QPointF(24, 32));
            p.drawLine(QPointF(40, 32), QPointF(52, 32));
            p.setBrush(sign);
            p.drawEllipse(c, 3, 3);
            break;
    }
    return img;
}

}  // namespace

// Each save is written before `&& ok`, so the save always runs even after an earlier one has
// failed. The result is false if any of the eight saves returned false.
bool drawSetupArt(const QDir& home) {
    bool ok = save(light(QColor(40, 255, 120), false), home, "pictures/light_unlit.png");
    ok = save(light(QColor(40, 255, 120), true), home, "pictures/light_lit.png") && ok;
    ok = save(marker(), home, "pictures/light_marker.png") && ok;
    for (int army = 1; army <= 5; ++army) ok = save(emblem(army), home, QString("pictures/emblem%1.png").arg(army)) && ok;
    return ok;
}

}  // namespace assetgen
