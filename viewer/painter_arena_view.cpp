/*
 * Draws the arena with QPainter alone. Each paint fills the sky or backdrop, lays the floor
 * picture on the projected floor, then turns ground, solids and decals into screen polygons. Faces
 * behind the eye and the backs of opaque faces are dropped. The rest are sorted floor first, then
 * far to near, and filled in that order, with decals drawn as warped emblem pictures and the names
 * added last. showScene keeps the pictures and ground faces between scenes and rebuilds them only
 * when their file or key changes.
 */
#include "painter_arena_view.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "overlay.h"
#include "palette.h"

namespace zentq3d {

namespace {

// One face on the screen.
struct Flat {
    std::array<QPointF, 4> at;
    int count;
    // Mean distance in front of the eye over the corners, where a larger value means farther.
    float depth;
    QColor colour;
    // True when every corner is at or below kFloorLevel; such faces are painted before all others.
    bool floor;
    int army = 0;  // an emblem painted over the face's corners (top left first), not a fill
};

// The fill is the mean of the corners' shaded colours, alpha included. Corners of alpha 1, 1 and
// 0.5 average about 0.83, so such a face gets no hairline pen below.
QColor colourOf(const Face& f) {
    QVector4D sum;
    for (int i = 0; i < f.count; ++i) sum += f.corners[static_cast<std::size_t>(i)].rgba;
    sum /= static_cast<float>(f.count);
    return QColor::fromRgbF(sum.x(), sum.y(), sum.z(), sum.w());
}

// The floor itself goes down first, under whatever lies or stands on it.
constexpr float kFloorLevel = 0.001f;

// Maps each corner through view, then projection. No clipping is done: a face with any corner at w
// 0.05 or less is left out whole. The signed (shoelace) area is taken in normalised coordinates,
// where y points up, so a positive area means the corners run anticlockwise as seen.
void project(const std::vector<Face>& faces, const QMatrix4x4& view, const QMatrix4x4& projection, QSizeF size,
             std::vector<Flat>& out, int army = 0) {
    for (const Face& f : faces) {
        // Every face of one call gets the same army; only decals pass one above 0.
        Flat flat{{}, f.count, 0, {}, false, army};
        std::array<QPointF, 4> ndc;
        bool seen = true;
        bool onFloor = true;
        for (int i = 0; i < f.count && seen; ++i) {
            const QVector3D& at = f.corners[static_cast<std::size_t>(i)].at;
            const QVector4D eye = view.map(QVector4D(at, 1.0f));
            const QVector4D clip = projection.map(eye);
            seen = clip.w() > 0.05f;
            if (!seen) break;
            const std::size_t k = static_cast<std::size_t>(i);
            ndc[k] = QPointF(clip.x() / clip.w(), clip.y() / clip.w());
            flat.at[k] = QPointF((ndc[k].x() + 1) / 2 * size.width(), (1 - ndc[k].y()) / 2 * size.height());
            // Eye z is negative in front of the eye, so subtracting it adds the corner's distance.
            flat.depth -= eye.z();
            onFloor = onFloor && at.y() <= kFloorLevel;
        }
        if (!seen) continue;
        // Solid faces turned away from the eye are the backs of things.
        double area = 0;
        for (int i = 0; i < f.count; ++i) {
            const QPointF& a = ndc[static_cast<std::size_t>(i)];
            const QPointF& b = ndc[static_cast<std::size_t>((i + 1) % f.count)];
            area += a.x() * b.y() - b.x() * a.y();
        }
        // Opaque faces with zero or negative area are seen edge-on or from behind and are skipped.
        // See-through faces keep both sides, and decals are never skipped here.
        if (f.opaque() && area <= 0 && army == 0) continue;
        flat.depth /= static_cast<float>(f.count);
        // An emblem comes after the turret it is painted on and the body under
        // it, before what stands above it (aerial, smoke, shield).
        if (army > 0) flat.depth -= 0.3f;
        flat.floor = onFloor;
        flat.colour = colourOf(f);
        out.push_back(flat);
    }
}

// The five pictures are built once, on the first call, and picked by army 1 to 5. The picture's
// rectangle is mapped onto the flat's four screen points, top left first, and a mapping quadToQuad
// cannot make leaves the emblem out. Opacity comes from the face's mean alpha.
void paintEmblem(QPainter& p, const Flat& f) {
    static const std::array<QImage, 5> kEmblems = {armyEmblemPicture(1), armyEmblemPicture(2), armyEmblemPicture(3),
                                                   armyEmblemPicture(4), armyEmblemPicture(5)};
    const QImage& emblem = kEmblems[static_cast<std::size_t>(f.army - 1)];
    const QRectF r(emblem.rect());
    QTransform laid;
    if (!QTransform::quadToQuad(QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}),
                                QPolygonF({f.at[0], f.at[1], f.at[2], f.at[3]}), laid))
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(f.colour.alphaF());
    p.setTransform(laid);
    p.drawImage(0, 0, emblem);
    p.restore();
}

}  // namespace

PainterArenaView::PainterArenaView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 240);
    // Every paint first covers the whole widget with the sky or the expanded backdrop, so Qt need
    // not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Pictures are reloaded only when their file name changes, and an empty name clears them.
void PainterArenaView::showScene(Scene scene) {
    if (scene.floorPicture != floorFile_) {
        floorFile_ = scene.floorPicture;
        floor_ = floorFile_.isEmpty() ? QImage() : QImage(floorFile_);
    }
    if (scene.backdropPicture != backdropFile_) {
        backdropFile_ = scene.backdropPicture;
        backdrop_ = backdropFile_.isEmpty() ? QImage() : QImage(backdropFile_);
    }
    // An empty ground is rebuilt even under the same key, which covers the first scene when its
    // key matches the starting 0.
    if (scene.groundKey != groundKey_ || ground_.empty()) {
        ground_ = facesOf(scene.ground);
        groundKey_ = scene.groundKey;
    }
    scene_ = std::move(scene);
    update();
}

void PainterArenaView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Taking max(1, height) avoids dividing by zero when the widget has no height.
    const float aspect = static_cast<float>(width()) / static_cast<float>(std::max(1, height()));
    camera_.setAspect(aspect);
    const QMatrix4x4 view = camera_.view(), projection = camera_.projection(aspect);
    if (backdrop_.isNull()) {
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(23, 28, 43));
        sky.setColorAt(1, QColor(69, 76, 92));
        p.fillRect(rect(), sky);
    } else {
        // The backdrop cut to the view's shape, not stretched.
        const QSizeF shown = QSizeF(backdrop_.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), backdrop_);
    }
    if (!floor_.isNull()) {
        // The ground picture laid on the arena: its corners where the arena's corners fall.
        QPolygonF arena;
        for (const QVector3D& corner : {QVector3D(0, 0, 0), QVector3D(45, 0, 0), QVector3D(45, 0, 32), QVector3D(0, 0, 32)})
            if (const auto at = zentq3d::project(projection * view, corner, size())) arena << *at;
        const QRectF r(floor_.rect());
        QTransform laid;
        // The picture is laid only when all four floor corners project; with one behind the eye,
        // arena has fewer points and the picture is left out.
        if (arena.size() == 4 &&
            QTransform::quadToQuad(QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}), arena, laid)) {
            p.save();
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setTransform(laid);
            p.drawImage(0, 0, floor_);
            p.restore();
        }
    }
    std::vector<Flat> flats;
    flats.reserve(ground_.size() + scene_.solids.size() * 12);
    project(ground_, view, projection, size(), flats);
    // Solids are turned into faces on every paint, while the ground's faces are kept from
    // showScene.
    project(facesOf(scene_.solids), view, projection, size(), flats);
    for (const Decal& d : scene_.decals) {
        Face f;
        f.corners = cornersOf(d);
        f.count = 4;
        // Each decal becomes a four-cornered face carrying its army, so its depth is pulled nearer
        // and paintEmblem draws it instead of a fill.
        project({f}, view, projection, size(), flats, d.army);
    }
    // Floor faces come before all others, and within each group the larger depth, which is
    // farther, comes first. The stable sort keeps faces of equal depth in the order they were
    // added: ground, then solids, then decals.
    std::stable_sort(flats.begin(), flats.end(), [](const Flat& a, const Flat& b) {
        return a.floor != b.floor ? a.floor : a.depth > b.depth;
    });
    for (const Flat& f : flats) {
        if (f.army > 0) {
            paintEmblem(p, f);
            continue;
        }
        // A hairline of the face's own colour closes the seams between neighbours.
        p.setPen(f.colour.alpha() == 255 ? QPen(f.colour, 1) : Qt::NoPen);
        p.setBrush(f.colour);
        p.drawPolygon(f.at.data(), f.count);
    }
    // The names go over every face. frameDrawn is called once the frame is fully painted.
    paintOverlay(p, scene_, projection * view, size());
    frameDrawn();
}

void PainterArenaView::mousePressEvent(QMouseEvent* event) { mousePressed(event); }

void PainterArenaView::mouseMoveEvent(QMouseEvent* event) {
    // A repaint is asked for only when mouseMoved returns true.
    if (mouseMoved(event, height())) update();
}

void PainterArenaView::wheelEvent(QWheelEvent* event) {
    wheeled(event);
    update();
}

}  // namespace zentq3d
