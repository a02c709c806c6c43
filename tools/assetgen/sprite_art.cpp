// The planet-side sprite set of the 2D battle view, drawn three times the
// arena's pixel size (a cell is 17 x 15 arena pixels, 51 x 45 here; the node
// and the blasts cover 3 x 3 cells). Terrain pieces are opaque blocks that
// the view stacks into raised barriers; everything else keeps the ground
// visible around it. Tanks come in the colour of each army (0 is the
// neutral tank shown while the arena is built).

#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <functional>

#include "assetgen.h"
#include "canvas.h"

namespace assetgen {

namespace {

// One cell in this sprite set measures 51 x 45 px.
constexpr int kW = 51, kH = 45;  // one cell
// The node and the large blasts cover 3 x 3 cells: 153 x 135 px.
constexpr int kBlockW = 3 * kW, kBlockH = 3 * kH;
// The cell centre is (25.5, 22.5); the tanks, mines and beams are drawn around it.
const QPointF kCentre(kW / 2.0, kH / 2.0);

// Indexed directly by army number. Index 0 is the neutral grey, and 1 to 5 are the armies.
const std::array<QColor, 6> kArmyColours = {QColor(138, 146, 150), QColor(206, 58, 46), QColor(46, 122, 214),
                                            QColor(52, 160, 78),   QColor(222, 164, 36), QColor(150, 80, 210)};
// The order n, e, s, w matches the rotations 0, 90, 180 and 270 that battlePieces passes. With y
// pointing down, a positive Qt rotation turns clockwise, so index 1 (90 degrees) points the nose
// east.
const char* const kHeadingNames[] = {"n", "e", "s", "w"};
// The diagonals use 45 + 90 x d degrees, so index 0 (45 degrees) lies between north and east.
const char* const kDiagonalNames[] = {"ne", "se", "sw", "nw"};

using Draw = std::function<void(QPainter&)>;

// Makes a w x h canvas, prepares a painter on it and runs one Piece's draw callback on that
// painter.
QImage sprite(int w, int h, const Draw& draw) {
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    draw(p);
    return img;
}

// A tank seen from above, nose up before `angle` turns it clockwise.
void tank(QPainter& p, QColor hull, double angle, int phase, bool shield, double scale = 1.0) {
    // The army's ring on the ground, so that a tank stands out from any arena.
    if (!shield) {
        // The ring is drawn before the painter is turned, so its wider-than-tall ellipse (23.5 x
        // 21) always lines up with the cell whatever the heading. A shielded tank skips the ring;
        // its bubble takes that place.
        QColor ring = hull.lighter(120);
        ring.setAlpha(210);
        QColor pool = hull;
        pool.setAlpha(60);
        p.setPen(QPen(ring, 2.2));
        p.setBrush(pool);
        p.drawEllipse(kCentre, 23.5 * scale, 21 * scale);
    }
    // From here on, coordinates are relative to the cell centre, with the nose toward -y.
    // Translate, rotate and scale must run in this order so that the turn and the shrink both
    // pivot on the centre.
    p.save();
    p.translate(kCentre);
    p.rotate(angle);
    p.scale(scale, scale);
    // Shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(QRectF(-16, -17, 36, 39), 4, 4);
    // Tracks with their links; the phase shifts the links as the tank crawls.
    for (double side : {-17.5, 10.5}) {
        QLinearGradient steel(side, 0, side + 7, 0);
        steel.setColorAt(0, QColor(24, 26, 28));
        steel.setColorAt(0.5, QColor(58, 62, 66));
        steel.setColorAt(1, QColor(24, 26, 28));
        p.setBrush(steel);
        p.setPen(QPen(QColor(10, 10, 10), 0.8));
        p.drawRoundedRect(QRectF(side, -19, 7, 38), 2.5, 2.5);
        p.setPen(QPen(QColor(100, 106, 110), 1.1));
        // The links are 4 px apart. Phase 1 starts them at y = -15 and phase 2 at y = -13, half a
        // pitch later, so switching between the two frames makes the tracks appear to crawl.
        for (double y = -17 + phase * 2; y < 18; y += 4) p.drawLine(QPointF(side + 1, y), QPointF(side + 6, y));
    }
    // Hull.
    QLinearGradient body(-11, -17, 11, 18);
    body.setColorAt(0, hull.lighter(140));
    body.setColorAt(0.5, hull);
    body.setColorAt(1, hull.darker(170));
    p.setPen(QPen(hull.darker(260), 1.0));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(-11, -17, 22, 35), 3.5, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(hull.darker(135));
    p.drawRect(QRectF(-10, -16, 20, 4));
    p.setPen(QPen(hull.darker(220), 0.9));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(-7, 11 + i * 2.2), QPointF(7, 11 + i * 2.2));
    // Turret and gun.
    QLinearGradient barrel(-2, 0, 2, 0);
    barrel.setColorAt(0, QColor(70, 74, 78));
    barrel.setColorAt(0.5, QColor(190, 196, 200));
    barrel.setColorAt(1, QColor(70, 74, 78));
    p.setPen(QPen(QColor(20, 20, 20), 0.7));
    p.setBrush(barrel);
    // The barrel runs from y = -23 to -5, toward the nose, and the 3.5 px muzzle block caps its
    // tip. The turret drawn next covers the barrel's back end.
    p.drawRect(QRectF(-1.7, -23, 3.4, 18));
    p.setBrush(QColor(40, 42, 46));
    p.drawRect(QRectF(-2.6, -24, 5.2, 3.5));
    QRadialGradient turret(QPointF(-2.5, -1), 11);
    turret.setColorAt(0, hull.lighter(170));
    turret.setColorAt(0.6, hull.lighter(110));
    turret.setColorAt(1, hull.darker(160));
    p.setPen(QPen(hull.darker(260), 1.0));
    p.setBrush(turret);
    p.drawEllipse(QPointF(0, 2), 8, 9);
    p.setBrush(hull.darker(150));
    p.drawEllipse(QPointF(2.5, 5), 2.6, 2.6);
    // Phase 1 makes the bubble brighter (rim alpha 230, band 110), and phase 2 dims it (150, 70)
    // and adds a dotted inner ring. Alternating the two frames makes the shield pulse.
    if (shield) {
        const int glow = phase == 1 ? 230 : 150;
        QRadialGradient bubble(QPointF(0, 0), 24);
        bubble.setColorAt(0.55, QColor(80, 220, 255, 0));
        bubble.setColorAt(0.92, QColor(80, 220, 255, phase == 1 ? 110 : 70));
        bubble.setColorAt(1, QColor(160, 240, 255, glow));
        p.setPen(QPen(QColor(170, 245, 255, glow), 1.4));
        p.setBrush(bubble);
        p.drawEllipse(QPointF(0, 0), 23, 21);
        if (phase == 2) {
            p.setPen(QPen(QColor(200, 250, 255, 140), 1.0, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(0, 0), 19, 17);
        }
    }
    // Undoes the translate, rotate and scale, so the caller's painter returns to cell coordinates.
    p.restore();
}

// Draws four corner brackets, each with two 9 px arms, starting 2.5 px in from the cell edges.
// dirs points each arm inward from its corner. SquareCap keeps the joint at each corner filled.
void brackets(QPainter& p, QColor colour) {
    withGlow(p, QSize(kW, kH), 3, [&](QPainter& g) {
        g.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::SquareCap));
        const double l = 9, m = 2.5;
        const QPointF corners[] = {{m, m}, {kW - m, m}, {kW - m, kH - m}, {m, kH - m}};
        const QPointF dirs[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (int i = 0; i < 4; ++i) {
            g.drawLine(corners[i], corners[i] + QPointF(dirs[i].x() * l, 0));
            g.drawLine(corners[i], corners[i] + QPointF(0, dirs[i].y() * l));
        }
    });
}

// Draws a small gold crown in the cell's top-left corner, spanning x 2 to 18 and y 2 to 14, so
// that it leaves the centre clear.
void crown(QPainter& p) {
    QPainterPath c;
    c.moveTo(3, 14);
    c.lineTo(2, 4);
    c.lineTo(6.5, 8.5);
    c.lineTo(10, 2);
    c.lineTo(13.5, 8.5);
    c.lineTo(18, 4);
    c.lineTo(17, 14);
    c.closeSubpath();
    withGlow(p, QSize(kW, kH), 3, [&](QPainter& g) {
        g.setPen(QPen(QColor(90, 50, 0), 1));
        QLinearGradient gold(0, 2, 0, 14);
        gold.setColorAt(0, QColor(255, 240, 140));
        gold.setColorAt(1, QColor(210, 140, 20));
        g.setBrush(gold);
        g.drawPath(c);
    });
}

// A blast: hot core, ragged flame and sparks, over a w x h picture.
void fireball(QPainter& p, int w, int h, uint32_t seed, double reach, QColor core, QColor flame) {
    // Every random draw below comes from this one generator, so the spark positions follow on in
    // the same sequence as the jags.
    Rng rng(seed);
    const QPointF c(w / 2.0, h / 2.0);
    // The blast's radius is half the picture's shorter side times reach. For the single-cell
    // explosion that is 45 / 2 x 0.95, about 21.4 px; for the 3 x 3 ones it is 135 / 2 x 0.95,
    // about 64.1 px (67.5 px with reach 1.0).
    const double r = std::min(w, h) / 2.0 * reach;
    QPainterPath spikes;
    const int n = 18;
    // There are 36 vertices at even angles. The even ones reach out to 0.8 to 1.0 of r and the odd
    // ones only to 0.45 to 0.65, which gives 18 ragged points.
    for (int i = 0; i < n * 2; ++i) {
        const double a = 2 * M_PI * i / (n * 2);
        const double len = i % 2 ? r * rng.uniform(0.45, 0.65) : r * rng.uniform(0.8, 1.0);
        const QPointF pt = c + QPointF(std::cos(a) * len, std::sin(a) * len);
        if (i == 0) spikes.moveTo(pt);
        else spikes.lineTo(pt);
    }
    spikes.closeSubpath();
    QRadialGradient g(c, r);
    g.setColorAt(0, QColor(255, 255, 240));
    g.setColorAt(0.25, core);
    g.setColorAt(0.6, flame);
    QColor edge = flame.darker(200);
    edge.setAlpha(120);
    g.setColorAt(1, edge);
    // The glow radius grows with the blast. It is r / 5 truncated plus 2: 6 for the 21.4 px cell
    // blast, 14 for the 64.1 px one, and 15 for self_destruct's 67.5 px.
    withGlow(p, QSize(w, h), static_cast<int>(r / 5) + 2, [&](QPainter& q) {
        q.setPen(Qt::NoPen);
        q.setBrush(g);
        q.drawPath(spikes);
    });
    p.setPen(Qt::NoPen);
    // The 14 sparks lie between 0.7 and 1.15 of r, so some land outside the flame. They are drawn
    // after the glow call and get no glow of their own.
    for (int i = 0; i < 14; ++i) {
        const double a = rng.uniform(0, 2 * M_PI), d = r * rng.uniform(0.7, 1.15);
        p.setBrush(QColor(255, 230, 150, 220));
        p.drawEllipse(c + QPointF(std::cos(a) * d, std::sin(a) * d), 1.3, 1.3);
    }
}

// Terrain block: an opaque face with a lit top-left edge and a dark
// bottom-right edge, so that three stacked copies read as a raised block.
void block(QPainter& p, QColor face, const Draw& markings) {
    // The face is inset by half a pixel on every side.
    const QRectF r(0.5, 0.5, kW - 1, kH - 1);
    QLinearGradient g(0, 0, kW, kH);
    g.setColorAt(0, face.lighter(135));
    g.setColorAt(1, face.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(r);
    // The markings go between the face and the bevel lines, so the lit and dark edges stay on top
    // of them.
    markings(p);
    p.setPen(QPen(face.lighter(170), 2));
    p.drawLine(QPointF(1, kH - 1), QPointF(1, 1));
    p.drawLine(QPointF(1, 1), QPointF(kW - 1, 1));
    p.setPen(QPen(face.darker(230), 2));
    p.drawLine(QPointF(kW - 1, 1), QPointF(kW - 1, kH - 1));
    p.drawLine(QPointF(kW - 1, kH - 1), QPointF(1, kH - 1));
}

// Puts one dot 6 px in from each corner of the cell.
void rivets(QPainter& p, QColor colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (QPointF pt : {QPointF(6, 6), QPointF(kW - 6, 6), QPointF(6, kH - 6), QPointF(kW - 6, kH - 6)})
        p.drawEllipse(pt, 1.8, 1.8);
}

// Nine vertices at even angles, each pulled in to between 0.75 and 1.0 of r, with the height
// squashed to 0.9. rng is taken by reference, so every call here advances the caller's generator.
QPainterPath rock(QPointF c, double r, Rng& rng) {
    QPainterPath path;
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, len = r * rng.uniform(0.75, 1.0);
        const QPointF pt = c + QPointF(std::cos(a) * len, std::sin(a) * len * 0.9);
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// Draws a shadow 2 px down and right first, then the rock on top. The gradient's bright centre is
// set up and to the left of the rock.
void drawRock(QPainter& p, QPointF c, double r, uint32_t seed, QColor colour) {
    Rng rng(seed);
    const QPainterPath shape = rock(c, r, rng);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(shape.translated(2, 2));
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour.darker(200));
    p.setPen(QPen(colour.darker(250), 1));
    p.setBrush(g);
    p.drawPath(shape);
}

void flag(QPainter& p, QColor banner, bool memorial) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(QPointF(17, 40), 9, 3);
    QPainterPath cloth;
    // The cloth runs from the pole at x = 16 to x = 40. Its top and bottom are matching curves,
    // which makes it look like it is waving.
    cloth.moveTo(16, 6);
    cloth.cubicTo(24, 2, 30, 12, 40, 7);
    cloth.lineTo(40, 22);
    cloth.cubicTo(30, 27, 24, 17, 16, 22);
    cloth.closeSubpath();
    QLinearGradient g(16, 0, 40, 0);
    g.setColorAt(0, banner.darker(130));
    g.setColorAt(0.5, banner.lighter(130));
    g.setColorAt(1, banner);
    p.setPen(QPen(banner.darker(250), 1));
    p.setBrush(g);
    p.drawPath(cloth);
    {
        // A gold star on a flag; an outlined white star on the black memorial flag, with a wreath at its foot.
        p.setPen(memorial ? QPen(QColor(240, 240, 240), 1.2) : Qt::NoPen);
        p.setBrush(memorial ? QBrush(Qt::NoBrush) : QBrush(QColor(255, 220, 60)));
        QPainterPath star;
        // Ten vertices alternate between radius 5 and 2.2 around (28, 14), starting straight up,
        // which makes a five-pointed star on the cloth.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 2.2 : 5.0, a = -M_PI / 2 + M_PI * i / 5;
            const QPointF pt(28 + r * std::cos(a), 14 + r * std::sin(a));
            if (i == 0) star.moveTo(pt);
            else star.lineTo(pt);
        }
        p.drawPath(star);
        if (memorial) {
            p.setPen(QPen(QColor(60, 140, 60), 2.2));
            p.setBrush(Qt::NoBrush);
            // Arc angles are in sixteenths of a degree. The arc starts at 200 degrees and sweeps
            // 140, which covers the lower half of the ellipse just below the pole's foot.
            p.drawArc(QRectF(8, 33, 16, 10), 200 * 16, 140 * 16);
            p.setPen(QPen(QColor(200, 40, 40), 1.6));
            // x = 15.8 is the pole's centre line (14.5 + 2.6 / 2), so this red mark sits on the
            // axis of the pole.
            p.drawLine(QPointF(15.8, 42), QPointF(15.8, 38));
        }
    }
    // The pole and its gold knob are drawn last so that they cover the cloth's left edge.
    QLinearGradient pole(14, 0, 18, 0);
    pole.setColorAt(0, QColor(90, 90, 90));
    pole.setColorAt(0.5, QColor(230, 230, 230));
    pole.setColorAt(1, QColor(90, 90, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(pole);
    p.drawRect(QRectF(14.5, 4, 2.6, 37));
    p.setBrush(QColor(240, 210, 80));
    p.drawEllipse(QPointF(15.8, 4), 2.4, 2.4);
}

void mine(QPainter& p, bool armed) {
    const QPointF c = kCentre;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(1.5, 1.5), 11, 10);
    p.setBrush(QColor(60, 66, 50));
    // Six studs are placed 60 degrees apart on a 10 x 9 ellipse around the mine. The mine's 9 x 8
    // body then covers their inner halves.
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI / 3 * i;
        p.drawEllipse(c + QPointF(std::cos(a) * 10, std::sin(a) * 9), 2.6, 2.6);
    }
    QRadialGradient g(c - QPointF(3, 3), 13);
    g.setColorAt(0, QColor(140, 150, 110));
    g.setColorAt(1, QColor(40, 46, 30));
    p.setPen(QPen(QColor(20, 22, 16), 1));
    p.setBrush(g);
    p.drawEllipse(c, 9, 8);
    // An armed mine gets a wider glow (5 instead of 3), an opaque red light and a larger light
    // radius (3.2 instead of 2.4).
    withGlow(p, QSize(kW, kH), armed ? 5 : 3, [&](QPainter& q) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 40, 30, armed ? 255 : 200));
        q.drawEllipse(c, armed ? 3.2 : 2.4, armed ? 3.2 : 2.4);
    });
}

void tree(QPainter& p) {
    // The tree uses a fixed seed, so its highlight specks come out the same each time it is drawn.
    Rng rng(55);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(kCentre + QPointF(3, 3), 20, 18);
    struct Blob {
        QPointF at;
        double r;
    };
    const Blob blobs[] = {{{-8, -6}, 11}, {{8, -7}, 11}, {{-9, 7}, 11}, {{8, 7}, 11}, {{0, 0}, 13}, {{0, -10}, 8}};
    // The blobs are painted in array order. The large centre blob and the top one come last, so
    // they overlap the four around them.
    for (const Blob& b : blobs) {
        const QPointF c = kCentre + b.at;
        QRadialGradient g(c - QPointF(b.r * 0.4, b.r * 0.5), b.r * 1.5);
        g.setColorAt(0, QColor(120, 180, 80));
        g.setColorAt(0.6, QColor(50, 110, 44));
        g.setColorAt(1, QColor(20, 52, 24));
        p.setPen(QPen(QColor(16, 40, 18), 0.8));
        p.setBrush(g);
        p.drawEllipse(c, b.r, b.r * 0.92);
    }
    p.setPen(Qt::NoPen);
    // The specks are drawn in a box from -14 to +10 around the centre, which is shifted up and
    // left toward the lit side.
    for (int i = 0; i < 12; ++i) {
        p.setBrush(QColor(170, 220, 120, 110));
        p.drawEllipse(kCentre + QPointF(rng.uniform(-14, 10), rng.uniform(-14, 10)), 1.6, 1.4);
    }
}

// A beam of the scanner or a shot crossing the cell away from the unit.
// Drawn for a beam going north; `angle` turns it.
void directed(QPainter& p, double angle, const Draw& draw) {
    // Translating to the centre, rotating and translating back turns the drawing about the cell
    // centre rather than its corner. The angle 90 points a north-drawn beam east.
    p.save();
    p.translate(kCentre);
    p.rotate(angle);
    p.translate(-kCentre);
    draw(p);
    p.restore();
}

void scanBeam(QPainter& p) {
    QPainterPath cone;
    // The cone is 10 px wide at the bottom centre, where the unit sits, and opens out to nearly
    // the full cell width at the top.
    cone.moveTo(kW / 2.0 - 5, kH);
    cone.lineTo(2, 0);
    cone.lineTo(kW - 2, 0);
    cone.lineTo(kW / 2.0 + 5, kH);
    cone.closeSubpath();
    QLinearGradient g(0, kH, 0, 0);
    g.setColorAt(0, QColor(120, 240, 255, 200));
    g.setColorAt(1, QColor(120, 240, 255, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(cone);
    p.setBrush(Qt::NoBrush);
    // Three arcs of radius 13, 26 and 39 are centred at the bottom middle. Each spans 55 to 125
    // degrees, centred straight up. Their alpha drops to 155, 110 and 65 as they get farther out.
    for (int i = 1; i <= 3; ++i) {
        p.setPen(QPen(QColor(200, 250, 255, 200 - i * 45), 1.4));
        const double r = i * 13.0;
        p.drawArc(QRectF(kW / 2.0 - r, kH - r, 2 * r, 2 * r), 55 * 16, 70 * 16);
    }
}

void shot(QPainter& p) {
    withGlow(p, QSize(kW, kH), 4, [](QPainter& g) {
        // The same line is stroked twice: first 5 px in orange, then 2 px in pale yellow, which
        // gives a bright core inside a coloured edge.
        g.setPen(QPen(QColor(255, 120, 40), 5, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(kW / 2.0, kH - 2), QPointF(kW / 2.0, 4));
        g.setPen(QPen(QColor(255, 250, 210), 2, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(kW / 2.0, kH - 2), QPointF(kW / 2.0, 4));
        // The muzzle flash is centred on the cell's bottom edge, so only its upper half lands on
        // the canvas.
        QRadialGradient flash(QPointF(kW / 2.0, kH), 12);
        flash.setColorAt(0, QColor(255, 255, 220, 240));
        flash.setColorAt(1, Qt::transparent);
        g.setPen(Qt::NoPen);
        g.setBrush(flash);
        g.drawEllipse(QPointF(kW / 2.0, kH), 12, 12);
    });
}

void missile(QPainter& p) {
    const double x = kW / 2.0;
    // The flame gradient runs from transparent at the cell's bottom edge to near white at y = 26,
    // just below the missile's tail at y = 27.
    QLinearGradient flame(0, kH, 0, 26);
    flame.setColorAt(0, QColor(255, 80, 20, 0));
    flame.setColorAt(0.6, QColor(255, 160, 40, 200));
    flame.setColorAt(1, QColor(255, 250, 200));
    withGlow(p, QSize(kW, kH), 3, [&](QPainter& g) {
        QPainterPath trail;
        trail.moveTo(x - 3.5, 27);
        trail.lineTo(x, kH);
        trail.lineTo(x + 3.5, 27);
        trail.closeSubpath();
        g.setPen(Qt::NoPen);
        g.setBrush(flame);
        g.drawPath(trail);
    });
    QPainterPath body;
    body.moveTo(x, 5);
    body.cubicTo(x + 3.5, 9, x + 3.5, 12, x + 3.5, 14);
    body.lineTo(x + 3.5, 27);
    body.lineTo(x - 3.5, 27);
    body.lineTo(x - 3.5, 14);
    body.cubicTo(x - 3.5, 12, x - 3.5, 9, x, 5);
    QLinearGradient metal(x - 4, 0, x + 4, 0);
    metal.setColorAt(0, QColor(120, 124, 130));
    metal.setColorAt(0.5, QColor(240, 242, 245));
    metal.setColorAt(1, QColor(110, 114, 120));
    p.setPen(QPen(QColor(30, 30, 30), 0.8));
    p.setBrush(metal);
    p.drawPath(body);
    p.setBrush(QColor(210, 40, 30));
    p.drawRect(QRectF(x - 3.5, 12, 7, 3));
    // Two open triangles, one for each fin, are each closed implicitly when the path is filled.
    QPainterPath fins;
    fins.moveTo(x - 3.5, 21);
    fins.lineTo(x - 8, 28);
    fins.lineTo(x - 3.5, 27);
    fins.moveTo(x + 3.5, 21);
    fins.lineTo(x + 8, 28);
    fins.lineTo(x + 3.5, 27);
    p.setBrush(QColor(80, 84, 90));
    p.drawPath(fins);
}

void grenade(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(kCentre + QPointF(2, 3), 7, 6);
    QRadialGradient g(kCentre - QPointF(2.5, 2.5), 10);
    g.setColorAt(0, QColor(170, 190, 120));
    g.setColorAt(1, QColor(40, 56, 30));
    p.setPen(QPen(QColor(20, 26, 14), 1));
    p.setBrush(g);
    p.drawEllipse(kCentre, 7, 7);
    withGlow(p, QSize(kW, kH), 3, [](QPainter& q) {
        q.setPen(QPen(QColor(255, 210, 90), 1.5));
        q.drawLine(kCentre + QPointF(4, -5), kCentre + QPointF(8, -10));
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 250, 200));
        q.drawEllipse(kCentre + QPointF(8.5, -10.5), 2, 2);
    });
}

void overheat(QPainter& p) {
    // The heat ring is transparent inside 45% of its radius and at its rim, and peaks at 85%. This
    // leaves a band around the tank rather than a disc over it.
    QRadialGradient heat(kCentre, 24);
    heat.setColorAt(0.45, QColor(255, 60, 20, 0));
    heat.setColorAt(0.85, QColor(255, 80, 20, 150));
    heat.setColorAt(1, QColor(255, 40, 10, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(heat);
    p.drawEllipse(kCentre, 24, 22);
    p.setBrush(Qt::NoBrush);
    // Three smoke curls at x = 15, 25 and 35 each rise from y = 26 to y = 6 with an S-shaped bend.
    for (int i = 0; i < 3; ++i) {
        QPainterPath smoke;
        const double x = 15 + i * 10;
        smoke.moveTo(x, 26);
        smoke.cubicTo(x - 5, 20, x + 5, 14, x, 6);
        p.setPen(QPen(QColor(230, 230, 230, 170), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(smoke);
    }
}

void node(QPainter& p) {
    // The centre of the 3 x 3 block is (76.5, 67.5).
    const QPointF c(kBlockW / 2.0, kBlockH / 2.0);
    // The hexagon's y is squashed to 0.88. With its first vertex at angle 0 it points left and
    // right. A radius of 66 reaches x = 10.5 to 142.5 and y from about 9.4 to 125.6, inside the
    // 153 x 135 block.
    auto hex = [&](double r) {
        QPainterPath path;
        for (int i = 0; i < 6; ++i) {
            const double a = M_PI / 3 * i;
            const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r * 0.88);
            if (i == 0) path.moveTo(pt);
            else path.lineTo(pt);
        }
        path.closeSubpath();
        return path;
    };
    QRadialGradient floor(c, 70);
    floor.setColorAt(0, QColor(80, 255, 200, 120));
    floor.setColorAt(0.7, QColor(20, 140, 120, 90));
    floor.setColorAt(1, QColor(10, 60, 60, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(floor);
    p.drawPath(hex(66));
    withGlow(p, QSize(kBlockW, kBlockH), 6, [&](QPainter& g) {
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor(110, 255, 210), 3));
        g.drawPath(hex(66));
        g.setPen(QPen(QColor(110, 255, 210, 170), 1.6, Qt::DashLine));
        g.drawPath(hex(46));
        g.setPen(QPen(QColor(200, 255, 230), 2));
        g.drawEllipse(c, 18, 16);
        QPainterPath bolt;
        bolt.moveTo(c + QPointF(3, -12));
        bolt.lineTo(c + QPointF(-6, 2));
        bolt.lineTo(c + QPointF(1, 2));
        bolt.lineTo(c + QPointF(-3, 12));
        bolt.lineTo(c + QPointF(7, -3));
        bolt.lineTo(c + QPointF(0, -3));
        bolt.closeSubpath();
        g.setBrush(QColor(220, 255, 240));
        g.setPen(Qt::NoPen);
        g.drawPath(bolt);
    });
    p.setPen(QPen(QColor(110, 255, 210, 200), 2.5));
    // The six ticks sit at 30 + 60 x k degrees, midway between the hexagon's corners. Each runs
    // from radius 50 x 44 out to 60 x 53.
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI / 3 * i + M_PI / 6;
        p.drawLine(c + QPointF(std::cos(a) * 50, std::sin(a) * 44), c + QPointF(std::cos(a) * 60, std::sin(a) * 53));
    }
}

void perimeterScan(QPainter& p) {
    const QPointF c(kBlockW / 2.0, kBlockH / 2.0);
    QPainterPath ring;
    // The ring is the whole block inset by 2 px. Removing the centre cell at (kW, kH) leaves the
    // sweep only on the eight cells around the unit.
    ring.addRect(QRectF(2, 2, kBlockW - 4, kBlockH - 4));
    QPainterPath hole;
    hole.addRect(QRectF(kW, kH, kW, kH));
    // The conical gradient starts at 90 degrees. It is brightest at its start and end and dimmest
    // halfway round, on the opposite side.
    QConicalGradient sweep(c, 90);
    sweep.setColorAt(0, QColor(120, 240, 255, 150));
    sweep.setColorAt(0.5, QColor(120, 240, 255, 30));
    sweep.setColorAt(1, QColor(120, 240, 255, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(sweep);
    p.drawPath(ring.subtracted(hole));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 250, 255, 220), 2));
    p.drawRect(QRectF(2, 2, kBlockW - 4, kBlockH - 4));
    p.setPen(QPen(QColor(190, 250, 255, 120), 1, Qt::DashLine));
    p.drawEllipse(c, 62, 55);
}

void scanPing(QPainter& p) {
    withGlow(p, QSize(kW, kH), 3, [](QPainter& g) {
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor(130, 240, 255), 1.8));
        g.drawEllipse(kCentre, 13, 12);
        g.setPen(QPen(QColor(130, 240, 255, 140), 1.2));
        g.drawEllipse(kCentre, 7, 6.5);
        g.setPen(QPen(QColor(200, 250, 255), 1.6));
        g.drawLine(kCentre + QPointF(0, -18), kCentre + QPointF(0, -9));
        g.drawLine(kCentre + QPointF(0, 18), kCentre + QPointF(0, 9));
        g.drawLine(kCentre + QPointF(-20, 0), kCentre + QPointF(-10, 0));
        g.drawLine(kCentre + QPointF(20, 0), kCentre + QPointF(10, 0));
    });
}

void discharge(QPainter& p) {
    const QPointF c(kBlockW / 2.0, kBlockH / 2.0);
    Rng rng(48);
    QRadialGradient ring(c, 70);
    ring.setColorAt(0.5, QColor(80, 160, 255, 0));
    ring.setColorAt(0.85, QColor(120, 190, 255, 170));
    ring.setColorAt(1, QColor(80, 160, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(c, 70, 64);
    withGlow(p, QSize(kBlockW, kBlockH), 4, [&](QPainter& g) {
        g.setBrush(Qt::NoBrush);
        // Each of the ten bolts starts 14 px out at an evenly spaced angle jittered by up to 0.2
        // rad. Its five further points step out 10.5 px each, to 66.5 px, each wobbling by up to
        // 0.25 rad with y squashed to 0.9.
        for (int i = 0; i < 10; ++i) {
            const double a = 2 * M_PI * i / 10 + rng.uniform(-0.2, 0.2);
            QPainterPath bolt;
            QPointF pt = c + QPointF(std::cos(a) * 14, std::sin(a) * 12);
            bolt.moveTo(pt);
            for (int s = 1; s <= 5; ++s) {
                const double d = 14 + s * 10.5, wob = rng.uniform(-0.25, 0.25);
                pt = c + QPointF(std::cos(a + wob) * d, std::sin(a + wob) * d * 0.9);
                bolt.lineTo(pt);
            }
            g.setPen(QPen(QColor(200, 230, 255), 1.8));
            g.drawPath(bolt);
        }
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(230, 245, 255, 220));
        g.drawEllipse(c, 10, 9);
    });
}

void shadowPiece(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 95));
    // A translucent dark rounded rectangle that covers the whole cell.
    p.drawRoundedRect(QRectF(0, 0, kW, kH), 4, 4);
}

// name becomes the file name under sprites/planet. w and h set the canvas size, either one cell or
// a 3 x 3 block. draw paints the picture on a painter already set up for that canvas.
struct Piece {
    QString name;
    int w, h;
    Draw draw;
};

// The pieces are saved in the order they are pushed. Two pieces with the same name would be saved
// to the same path.
std::vector<Piece> terrain() {
    std::vector<Piece> pieces;
    pieces.push_back({"shadow", kW, kH, shadowPiece});
    pieces.push_back({"wall", kW, kH, [](QPainter& p) {
                          block(p, QColor(70, 78, 88), [](QPainter& q) {
                              q.setPen(QPen(QColor(40, 46, 54), 1.2));
                              q.drawRect(QRectF(8, 8, kW - 16, kH - 16));
                              rivets(q, QColor(150, 160, 170));
                          });
                      }});
    pieces.push_back({"barrier_h", kW, kH, [](QPainter& p) {
                          block(p, QColor(150, 146, 136), [](QPainter& q) {
                              q.setPen(QPen(QColor(100, 96, 88), 1.5));
                              // The lines at y = 15 and 30 split the 45 px height into thirds.
                              for (int y : {15, 30}) q.drawLine(QPointF(3, y), QPointF(kW - 3, y));
                          });
                      }});
    pieces.push_back({"barrier_v", kW, kH, [](QPainter& p) {
                          block(p, QColor(150, 146, 136), [](QPainter& q) {
                              q.setPen(QPen(QColor(100, 96, 88), 1.5));
                              // The lines at x = 17 and 34 split the 51 px width into thirds.
                              for (int x : {17, 34}) q.drawLine(QPointF(x, 3), QPointF(x, kH - 3));
                          });
                      }});
    pieces.push_back({"boulder", kW, kH, [](QPainter& p) {
                          drawRock(p, kCentre, 21, 6, QColor(118, 106, 92));
                          drawRock(p, kCentre + QPointF(10, 9), 9, 7, QColor(100, 92, 80));
                      }});
    pieces.push_back({"crates", kW, kH, [](QPainter& p) {
                          block(p, QColor(150, 104, 58), [](QPainter& q) {
                              q.setPen(QPen(QColor(90, 58, 28), 2));
                              q.drawRect(QRectF(4, 4, kW - 8, kH - 8));
                              q.drawLine(QPointF(4, 4), QPointF(kW - 4, kH - 4));
                              q.drawLine(QPointF(kW - 4, 4), QPointF(4, kH - 4));
                          });
                      }});
    pieces.push_back({"bunker", kW, kH, [](QPainter& p) {
                          block(p, QColor(84, 94, 62), [](QPainter& q) {
                              q.setPen(Qt::NoPen);
                              q.setBrush(QColor(20, 22, 14));
                              q.drawRoundedRect(QRectF(10, 19, kW - 20, 6), 2, 2);
                              rivets(q, QColor(130, 140, 100));
                          });
                      }});
    pieces.push_back({"pylon", kW, kH, [](QPainter& p) {
                          block(p, QColor(60, 66, 80), [](QPainter& q) {
                              withGlow(q, QSize(kW, kH), 5, [](QPainter& g) {
                                  g.setPen(Qt::NoPen);
                                  g.setBrush(QColor(90, 200, 255));
                                  g.drawEllipse(kCentre, 8, 7);
                              });
                              q.setBrush(QColor(230, 250, 255));
                              q.drawEllipse(kCentre, 3.5, 3);
                          });
                      }});
    pieces.push_back({"rubble", kW, kH, [](QPainter& p) {
                          const QPointF at[] = {{14, 14}, {34, 12}, {24, 27}, {12, 33}, {38, 32}};
                          // The five rocks alternate radius 9 and 12 (i % 2 adds 3) and use seeds
                          // 30 to 34, one each.
                          for (std::size_t i = 0; i < 5; ++i)
                              drawRock(p, at[i], 9 + static_cast<double>(i % 2) * 3, static_cast<uint32_t>(30 + i),
                                       QColor(112, 104, 96));
                      }});
    pieces.push_back({"drums", kW, kH, [](QPainter& p) {
                          for (QPointF c : {QPointF(14, 12), QPointF(37, 12), QPointF(14, 33), QPointF(37, 33)}) {
                              p.setPen(Qt::NoPen);
                              p.setBrush(QColor(0, 0, 0, 90));
                              p.drawEllipse(c + QPointF(2, 2), 10, 10);
                              QRadialGradient g(c - QPointF(3, 3), 13);
                              g.setColorAt(0, QColor(240, 90, 60));
                              g.setColorAt(1, QColor(120, 20, 10));
                              p.setPen(QPen(QColor(60, 10, 6), 1));
                              p.setBrush(g);
                              p.drawEllipse(c, 10, 10);
                              p.setBrush(Qt::NoBrush);
                              p.setPen(QPen(QColor(250, 160, 130), 1));
                              p.drawEllipse(c, 6, 6);
                          }
                      }});
    pieces.push_back({"flag", kW, kH, [](QPainter& p) { flag(p, QColor(210, 40, 40), false); }});
    pieces.push_back({"mine", kW, kH, [](QPainter& p) { mine(p, false); }});
    pieces.push_back({"tree", kW, kH, tree});
    pieces.push_back({"placement", kW, kH, [](QPainter& p) {
                          // The neutral tank faces north at phase 1. The dashed ring is drawn over
                          // its solid ground ring at 23 x 21.
                          tank(p, kArmyColours[0], 0, 1, false);
                          p.setPen(QPen(QColor(255, 255, 255, 170), 1.5, Qt::DashLine));
                          p.setBrush(Qt::NoBrush);
                          p.drawEllipse(kCentre, 23, 21);
                      }});
    pieces.push_back({"node", kBlockW, kBlockH, node});
    return pieces;
}

std::vector<Piece> battlePieces() {
    std::vector<Piece> pieces;
    // Each army gets 4 headings x 2 phases x 2 shield states = 16 sprites plus 4 diagonals, 20 in
    // all. Six colours give 120 tank sprites. For example, army 2 facing east at phase 1 with its
    // shield is named "tank2_e_1_shield".
    for (int army = 0; army <= 5; ++army) {
        const QColor hull = kArmyColours[static_cast<std::size_t>(army)];
        for (int h = 0; h < 4; ++h)
            for (int phase = 1; phase <= 2; ++phase)
                for (bool shield : {false, true})
                    pieces.push_back({QString("tank%1_%2_%3%4").arg(army).arg(kHeadingNames[h]).arg(phase).arg(shield ? "_shield" : ""),
                                      kW, kH, [=](QPainter& p) { tank(p, hull, 90.0 * h, phase, shield); }});
        // Diagonal tanks use phase 1 only, have no shield and are drawn at 0.86 scale. Their
        // ground ring shrinks to about 20.2 x 18.1.
        for (int d = 0; d < 4; ++d)
            pieces.push_back({QString("tank%1_%2").arg(army).arg(kDiagonalNames[d]), kW, kH,
                              [=](QPainter& p) { tank(p, hull, 45.0 + 90.0 * d, 1, false, 0.86); }});
    }
    // Each heading gets a scan beam, a shot and a missile, which makes 12 sprites.
    for (int h = 0; h < 4; ++h) {
        pieces.push_back({QString("scan_%1").arg(kHeadingNames[h]), kW, kH, [=](QPainter& p) { directed(p, 90.0 * h, scanBeam); }});
        pieces.push_back({QString("shot_%1").arg(kHeadingNames[h]), kW, kH, [=](QPainter& p) { directed(p, 90.0 * h, shot); }});
        pieces.push_back({QString("missile_%1").arg(kHeadingNames[h]), kW, kH, [=](QPainter& p) { directed(p, 90.0 * h, missile); }});
    }
    pieces.push_back({"marked", kW, kH, [](QPainter& p) { brackets(p, QColor(255, 200, 40)); }});
    pieces.push_back({"hive", kW, kH, crown});
    pieces.push_back({"overheat", kW, kH, overheat});
    pieces.push_back({"scan_ping", kW, kH, scanPing});
    pieces.push_back({"scan_perimeter", kBlockW, kBlockH, perimeterScan});
    pieces.push_back({"explosion", kW, kH, [](QPainter& p) {
                          fireball(p, kW, kH, 10, 0.95, QColor(255, 220, 90), QColor(255, 110, 30));
                      }});
    pieces.push_back({"explosion_big", kBlockW, kBlockH, [](QPainter& p) {
                          fireball(p, kBlockW, kBlockH, 47, 0.95, QColor(255, 210, 80), QColor(240, 90, 30));
                      }});
    pieces.push_back({"self_destruct", kBlockW, kBlockH, [](QPainter& p) {
                          fireball(p, kBlockW, kBlockH, 30, 1.0, QColor(255, 250, 200), QColor(255, 170, 60));
                          // A white ring of 72 x 64 circles the self-destruct blast. It sits just
                          // past the fireball's reach of 67.5 px horizontally.
                          p.setPen(QPen(QColor(255, 255, 255, 200), 3));
                          p.setBrush(Qt::NoBrush);
                          p.drawEllipse(QPointF(kBlockW / 2.0, kBlockH / 2.0), 72, 64);
                      }});
    pieces.push_back({"discharge", kBlockW, kBlockH, discharge});
    pieces.push_back({"grenade", kW, kH, grenade});
    pieces.push_back({"mine_laid", kW, kH, [](QPainter& p) { mine(p, true); }});
    pieces.push_back({"memorial", kW, kH, [](QPainter& p) { flag(p, QColor(34, 34, 40), true); }});
    return pieces;
}

}  // namespace

// All terrain pieces are drawn first, then all battle pieces, each to sprites/planet/<name>.png.
// As in drawSetupArt, each save runs before `&& ok`, so a failed save does not stop the rest. The
// function returns false if any save returned false.
bool drawSprites(const QDir& home) {
    bool ok = true;
    for (const std::vector<Piece>& set : {terrain(), battlePieces()})
        for (const Piece& piece : set)
            ok = save(sprite(piece.w, piece.h, piece.draw), home, "sprites/planet/" + piece.name + ".png") && ok;
    return ok;
}

}  // namespace assetgen
