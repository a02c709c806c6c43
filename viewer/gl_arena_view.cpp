/*
 * Draws a Scene with OpenGL into its own window, wrapped in a QWidget container for layouts. Each
 * frame uploads the ground only when its key changes, draws the still part (backdrop, floor,
 * walls, trees, their shadows) directly or copies it from a cached FramePicture while the camera
 * stands, then adds tank shadows, solid faces, emblems, see-through faces far to near, and the
 * overlay. Where the card can blit framebuffers the frame is drawn offscreen and copied upside
 * down into the window; otherwise straight into it. Context, shaders and buffers are set up on the
 * first makeCurrent.
 */
#include "gl_arena_view.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QWidget>
#include <QPainter>
#include <algorithm>

#include "frame_picture.h"
#include "mesh.h"
#include "gl_overlay.h"
#include "palette.h"

namespace zentq3d {

namespace {

// Plain coloured triangles: each corner carries a position and an RGBA colour, the kFloats layout.
const char* kVertexShader = R"(
attribute highp vec3 position;
attribute lowp vec4 colour;
uniform highp mat4 matrix;
varying lowp vec4 shade;
void main() {
    shade = colour;
    gl_Position = matrix * vec4(position, 1.0);
}
)";

const char* kFragmentShader = R"(
varying lowp vec4 shade;
void main() {
    gl_FragColor = shade;
}
)";

// Pictures: the backdrop and the floor as they are, the emblems on the
// tanks lit by the sun (the tint) and see-through round their badges.
const char* kPictureVertexShader = R"(
attribute highp vec3 position;
attribute highp vec2 place;
attribute lowp vec4 tint;
uniform highp mat4 matrix;
varying highp vec2 at;
varying lowp vec4 light;
void main() {
    at = place;
    light = tint;
    gl_Position = matrix * vec4(position, 1.0);
}
)";

// The picture's sample times the tint; a white tint shows the picture unchanged.
const char* kPictureFragmentShader = R"(
uniform sampler2D picture;
varying highp vec2 at;
varying lowp vec4 light;
void main() {
    gl_FragColor = texture2D(picture, at) * light;
}
)";

// Floats per corner in each buffer layout; every attribute stride below is one of these times
// sizeof(float).
constexpr int kPictureFloats = 5;  // x y z u v
constexpr int kDecalFloats = 9;    // x y z u v r g b a

constexpr int kFloats = 7;  // x y z r g b a

void push(std::vector<float>& out, const Corner& c) {
    out.insert(out.end(), {c.at.x(), c.at.y(), c.at.z(), c.rgba.x(), c.rgba.y(), c.rgba.z(), c.rgba.w()});
}

// Splits faces into triangles: a face of count 4 gives corners 0-1-2 and 0-2-3, six corners or 42
// floats; any other count gives its first three corners.
void triangles(const std::vector<Face>& faces, std::vector<float>& out) {
    out.clear();
    // Room for the case where every face is a quad.
    out.reserve(faces.size() * 6 * kFloats);
    for (const Face& f : faces) {
        push(out, f.corners[0]);
        push(out, f.corners[1]);
        push(out, f.corners[2]);
        if (f.count == 4) {
            push(out, f.corners[0]);
            push(out, f.corners[2]);
            push(out, f.corners[3]);
        }
    }
}

// The five emblems side by side in one picture, so that every tank's emblem
// goes to the card in one call.
QImage emblemSheet() {
    // Each emblem takes one square of kEmblemPicturePixels, army 1 at the left; decalTriangles
    // picks an army's square by that order.
    QImage sheet(kEmblemPicturePixels * 5, kEmblemPicturePixels, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    for (int army = 1; army <= 5; ++army) p.drawImage((army - 1) * kEmblemPicturePixels, 0, armyEmblemPicture(army));
    p.end();
    return sheet.convertToFormat(QImage::Format_RGBA8888);
}

void decalTriangles(const std::vector<Decal>& decals, std::vector<float>& out) {
    out.clear();
    for (const Decal& d : decals) {
        const std::array<Corner, 4> c = cornersOf(d);
        // Army n spans (n-1)/5 to n/5 across the sheet: army 3 takes u from 0.4 to 0.6, the full
        // height in v.
        const float u0 = static_cast<float>(d.army - 1) / 5, u1 = static_cast<float>(d.army) / 5;
        const std::array<std::array<float, 2>, 4> places = {{{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}}};
        // The same 0-1-2, 0-2-3 split as triangles(), each corner with its sheet place and tint.
        for (const std::size_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            const QVector3D& at = c[i].at;
            const QVector4D& l = c[i].rgba;
            out.insert(out.end(), {at.x(), at.y(), at.z(), places[i][0], places[i][1], l.x(), l.y(), l.z(), l.w()});
        }
    }
}

QVector3D middle(const Face& f) {
    QVector3D sum;
    for (int i = 0; i < f.count; ++i) sum += f.corners[static_cast<std::size_t>(i)].at;
    // The corners' average, the point the see-through faces are sorted by.
    return sum / static_cast<float>(f.count);
}

}  // namespace

GlArenaView::GlArenaView() : container_(QWidget::createWindowContainer(this)) {
    setSurfaceType(QSurface::OpenGLSurface);
    // The default format is the starting point, so settings made elsewhere survive; only depth,
    // stencil and samples are set here.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    // No multisampling: under a software renderer it costs three frames in four.
    format.setSamples(0);
    setFormat(format);
    // The context takes the window's own format, so makeCurrent on this window can succeed.
    context_.setFormat(format);
    // The container, not the window, is what layouts size.
    container_->setMinimumSize(320, 240);
}

GlArenaView::~GlArenaView() {
    // GL objects must be freed with their context current, which is why every one of them is
    // released here, before doneCurrent.
    if (!ready_ || !makeCurrent()) return;
    for (QOpenGLBuffer* b : {&sky_, &quad_, &ground_, &groundShadows_, &solids_, &shadows_, &glass_, &decals_})
        b->destroy();
    emblems_.reset();
    overlay_.reset();
    still_.reset();
    frame_.reset();
    floor_.texture.reset();
    backdrop_.texture.reset();
    context_.doneCurrent();
}

void GlArenaView::showScene(Scene scene) {
    scene_ = std::move(scene);
    requestUpdate();
}

bool GlArenaView::makeCurrent() {
    // A window not yet shown has no native surface; create() gives the context one to make
    // current.
    if (!handle()) create();
    if (!setUp_) {
        // Set before trying, so a failed context is not created again: later calls just report
        // false through isValid.
        setUp_ = true;
        if (!context_.create()) return false;
        if (!context_.makeCurrent(this)) return false;
        setUpDrawing();
        return true;
    }
    return context_.isValid() && context_.makeCurrent(this);
}

QSize GlArenaView::pixels() const {
    const qreal ratio = devicePixelRatio();
    return QSize(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
}

void GlArenaView::setUpDrawing() {
    initializeOpenGLFunctions();
    program_.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
    program_.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader);
    // Locations are fixed before linking, so the draw calls can name attributes 0-2 by number.
    program_.bindAttributeLocation("position", 0);
    program_.bindAttributeLocation("colour", 1);
    pictureProgram_.addShaderFromSourceCode(QOpenGLShader::Vertex, kPictureVertexShader);
    pictureProgram_.addShaderFromSourceCode(QOpenGLShader::Fragment, kPictureFragmentShader);
    pictureProgram_.bindAttributeLocation("position", 0);
    pictureProgram_.bindAttributeLocation("place", 1);
    pictureProgram_.bindAttributeLocation("tint", 2);
    // When either program fails to link, drawFrame only clears the frame.
    ready_ = program_.link() && pictureProgram_.link();
    overlay_ = std::make_unique<GlOverlay>();
    // The texture is made here because it needs the context current.
    emblems_ = std::make_unique<QOpenGLTexture>(emblemSheet());
    emblems_->setMinMagFilters(QOpenGLTexture::LinearMipMapLinear, QOpenGLTexture::Linear);
    emblems_->setWrapMode(QOpenGLTexture::ClampToEdge);
    for (QOpenGLBuffer* b : {&sky_, &quad_, &ground_, &groundShadows_, &solids_, &shadows_, &glass_, &decals_}) {
        b->create();
        // The ground, its shadows and the sky change only with the ground; everything else is
        // refilled every frame.
        const bool kept = b == &ground_ || b == &sky_ || b == &groundShadows_;
        b->setUsagePattern(kept ? QOpenGLBuffer::StaticDraw : QOpenGLBuffer::DynamicDraw);
    }
    // The sky: a band of colour behind everything, darker overhead.
    const QVector4D top(0.09f, 0.11f, 0.17f, 1), bottom(0.27f, 0.30f, 0.36f, 1);
    // Two triangles covering the whole clip square at depth 0.999, the lower corners lighter;
    // drawn with screen_, which only flips rows, they ignore the camera.
    const std::vector<float> sky = {-1, -1, 0.999f, bottom.x(), bottom.y(), bottom.z(), 1, 1, -1, 0.999f, bottom.x(),
                                    bottom.y(), bottom.z(), 1, 1, 1, 0.999f, top.x(), top.y(), top.z(), 1,
                                    -1, -1, 0.999f, bottom.x(), bottom.y(), bottom.z(), 1, 1, 1, 0.999f, top.x(),
                                    top.y(), top.z(), 1, -1, 1, 0.999f, top.x(), top.y(), top.z(), 1};
    sky_.bind();
    sky_.allocate(sky.data(), static_cast<int>(sky.size() * sizeof(float)));
    sky_.release();
}

int GlArenaView::upload(QOpenGLBuffer& buffer, const std::vector<Face>& faces) {
    triangles(faces, floats_);
    buffer.bind();
    buffer.allocate(floats_.data(), static_cast<int>(floats_.size() * sizeof(float)));
    buffer.release();
    // Returns corners, not triangles: the floats divided by seven.
    return static_cast<int>(floats_.size() / kFloats);
}

void GlArenaView::draw(QOpenGLBuffer& buffer, int corners, const QMatrix4x4& matrix) {
    // An empty buffer would make a zero-length draw, so it is skipped.
    if (corners == 0) return;
    buffer.bind();
    program_.setUniformValue("matrix", matrix);
    program_.enableAttributeArray(0);
    program_.enableAttributeArray(1);
    program_.setAttributeBuffer(0, GL_FLOAT, 0, 3, kFloats * sizeof(float));
    program_.setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 4, kFloats * sizeof(float));
    glDrawArrays(GL_TRIANGLES, 0, corners);
    program_.disableAttributeArray(0);
    program_.disableAttributeArray(1);
    buffer.release();
}

void GlArenaView::load(Picture& picture, const QString& file) {
    // The same file is not reloaded; an empty or unreadable file leaves the texture empty, and
    // callers test for that before drawing.
    if (picture.file == file) return;
    picture.file = file;
    picture.texture.reset();
    const QImage image = file.isEmpty() ? QImage() : QImage(file);
    if (image.isNull()) return;
    // The size is kept for the backdrop's cropping.
    picture.size = image.size();
    picture.texture = std::make_unique<QOpenGLTexture>(image.convertToFormat(QImage::Format_RGBA8888));
    picture.texture->setMinMagFilters(QOpenGLTexture::LinearMipMapLinear, QOpenGLTexture::Linear);
    picture.texture->setWrapMode(QOpenGLTexture::ClampToEdge);
}

void GlArenaView::drawPicture(Picture& picture, const std::vector<float>& corners, const QMatrix4x4& matrix) {
    pictureProgram_.bind();
    picture.texture->bind(0);
    pictureProgram_.setUniformValue("picture", 0);
    pictureProgram_.setUniformValue("matrix", matrix);
    // With attribute 2 not enabled as an array, the shader reads this one white value for every
    // corner.
    pictureProgram_.setAttributeValue(2, 1.0f, 1.0f, 1.0f, 1.0f);  // shown as it is
    quad_.bind();
    // The one quad buffer is refilled for each picture drawn.
    quad_.allocate(corners.data(), static_cast<int>(corners.size() * sizeof(float)));
    pictureProgram_.enableAttributeArray(0);
    pictureProgram_.enableAttributeArray(1);
    pictureProgram_.setAttributeBuffer(0, GL_FLOAT, 0, 3, kPictureFloats * sizeof(float));
    pictureProgram_.setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 2, kPictureFloats * sizeof(float));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    pictureProgram_.disableAttributeArray(0);
    pictureProgram_.disableAttributeArray(1);
    quad_.release();
    picture.texture->release();
    // The plain program is bound again, as the passes after a picture expect.
    program_.bind();
}

// The emblems on the tanks, over the tops they are painted on.
void GlArenaView::drawDecals(const QMatrix4x4& matrix) {
    if (scene_.decals.empty()) return;
    decalTriangles(scene_.decals, floats_);
    pictureProgram_.bind();
    emblems_->bind(0);
    pictureProgram_.setUniformValue("picture", 0);
    pictureProgram_.setUniformValue("matrix", matrix);
    decals_.bind();
    decals_.allocate(floats_.data(), static_cast<int>(floats_.size() * sizeof(float)));
    for (int a = 0; a < 3; ++a) pictureProgram_.enableAttributeArray(a);
    pictureProgram_.setAttributeBuffer(0, GL_FLOAT, 0, 3, kDecalFloats * sizeof(float));
    pictureProgram_.setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 2, kDecalFloats * sizeof(float));
    pictureProgram_.setAttributeBuffer(2, GL_FLOAT, 5 * sizeof(float), 4, kDecalFloats * sizeof(float));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The emblems blend over the tank tops without writing depth, so their see-through surrounds
    // leave the depth of the tops as it was.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(floats_.size() / kDecalFloats));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (int a = 0; a < 3; ++a) pictureProgram_.disableAttributeArray(a);
    decals_.release();
    emblems_->release();
    program_.bind();
}

// The map's backdrop fills the view behind the arena, cut to the view's
// shape rather than stretched; without one, a band of evening sky.
void GlArenaView::drawBackdrop() {
    if (!backdrop_.texture) {
        // Six corners: the two sky triangles.
        draw(sky_, 6, screen_);
        return;
    }
    const float view = static_cast<float>(width()) / static_cast<float>(std::max(1, height()));
    const float picture = static_cast<float>(backdrop_.size.width()) / static_cast<float>(backdrop_.size.height());
    float u = 1, v = 1;  // the share of the picture shown
    (view > picture ? v : u) = view > picture ? picture / view : view / picture;
    const float u0 = (1 - u) / 2, v0 = (1 - v) / 2;
    // Strip order: bottom left, bottom right, top left, top right; the bottom of the screen takes
    // v0 + v and the top v0.
    drawPicture(backdrop_, {-1, -1, 0.999f, u0, v0 + v, 1, -1, 0.999f, u0 + u, v0 + v,
                            -1, 1, 0.999f, u0, v0,       1, 1, 0.999f, u0 + u, v0},
                screen_);
}

// Shadows darken the floor once wherever they fall, however many overlap:
// each pixel of the floor takes the first shadow laid on it (the stencil
// counts them), the walls' and trees' before the tanks'.
void GlArenaView::drawShadows(QOpenGLBuffer& buffer, int corners, const QMatrix4x4& matrix) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows write no depth, so they hide nothing drawn after them.
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    // Only pixels whose stencil is still 0 pass, and each one drawn is raised to 1, so a second
    // shadow on it fails; drawStill starts the stencil at 0.
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    draw(buffer, corners, matrix);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// What stays while the camera and the arena do: the backdrop, the floor, the
// walls and trees with their shadows.
void GlArenaView::drawStill(const QMatrix4x4& matrix) {
    glClearColor(0.12f, 0.14f, 0.2f, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The backdrop is drawn without depth testing so it fills the whole frame behind the
    // depth-tested arena.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    drawBackdrop();
    passDone("backdrop");
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (floor_.texture)
        drawPicture(floor_, {0, 0, 0, 0, 0, 45, 0, 0, 1, 0, 0, 0, 32, 0, 1, 45, 0, 32, 1, 1}, matrix);
    passDone("floor");
    draw(ground_, groundCorners_, matrix);
    passDone("walls and trees");
    drawShadows(groundShadows_, groundShadowCorners_, matrix);
    passDone("their shadows");
}

// The still part of the arena is drawn once into a picture of its own while
// the camera stands (as it does for most of a replay), and copied into each
// frame from there: the software renderer spends most of a frame on it.
void GlArenaView::showStill(const QMatrix4x4& matrix, GLuint target, QSize pixels) {
    // The camera stands when both the matrix and the size equal the last frame's.
    const bool standing = matrix == lastMatrix_ && pixels == lastPixels_;
    lastMatrix_ = matrix;
    lastPixels_ = pixels;
    // Without blitting the picture cannot be copied in, so each frame draws the still part itself.
    if (!standing || !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit()) {
        // A moving camera draws it straight into the frame: a copy would only add to it.
        still_.reset();
        drawStill(matrix);
        return;
    }
    // The cached picture is redrawn when the ground, the floor file or the backdrop file changes,
    // or when the size does.
    const StillKey key{groundKey_, floor_.file, backdrop_.file};
    if (!still_ || still_->size() != pixels || !(key == stillKey_)) {
        // A picture of the right size is reused; only its contents are redrawn.
        if (!still_ || still_->size() != pixels)
            still_ = std::make_unique<FramePicture>(pixels);
        stillKey_ = key;
        glBindFramebuffer(GL_FRAMEBUFFER, still_->handle());
        drawStill(matrix);
        // The target is rebound for the copy and for the rest of the frame.
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    }
    QOpenGLExtraFunctions* f = context_.extraFunctions();
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, still_->handle());
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(), pixels.height(),
                         GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    // Restores the state a direct drawStill would have left, for the passes that follow.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    passDone("still arena copied");
}

void GlArenaView::passDone(const char* pass) {
    if (!timingPasses_) return;
    // glFinish makes the time of each pass its own work, not work still queued from before.
    glFinish();
    passClock_.passDone(pass);
}

void GlArenaView::drawFrame(GLuint target, QSize pixels, bool topRowFirst) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, pixels.width(), pixels.height());
    if (!ready_) {
        glClearColor(0.12f, 0.14f, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // At least 1 in the height keeps a zero-height window from dividing by zero.
    const float aspect = static_cast<float>(width()) / static_cast<float>(std::max(1, height()));
    camera_.setAspect(aspect);
    const QMatrix4x4 view = camera_.viewProjection(aspect);
    screen_ = QMatrix4x4();
    // Flipping y lays the frame down top row first, as the header describes; the blit in drawShown
    // turns it back for the window.
    if (topRowFirst) screen_.scale(1, -1);
    const QMatrix4x4 matrix = screen_ * view;
    load(floor_, scene_.floorPicture);
    load(backdrop_, scene_.backdropPicture);
    // A zero corner count also forces the upload on the first frame, before any ground is on the
    // card.
    if (scene_.groundKey != groundKey_ || groundCorners_ == 0) {
        const std::vector<Face> ground = facesOf(scene_.ground);
        groundCorners_ = upload(ground_, ground);
        groundShadowCorners_ = upload(groundShadows_, shadowsOf(ground));
        groundKey_ = scene_.groundKey;
    }
    program_.bind();
    showStill(matrix, target, pixels);

    // The frame's faces go into vectors kept from frame to frame: no fresh memory every frame.
    std::vector<Face>& opaque = opaque_;
    std::vector<Face>& clear = clear_;
    faces_.clear();
    opaque.clear();
    clear.clear();
    for (const Shape& shape : scene_.solids) addShape(shape, faces_);
    // Faces are split by opacity: solid ones are drawn and shaded, see-through ones sorted and
    // blended.
    for (const Face& f : faces_) (f.opaque() ? opaque : clear).push_back(f);
    passDone("tank faces");
    // Only solid faces cast tank shadows, tested against the stencil the still pass left.
    drawShadows(shadows_, upload(shadows_, shadowsOf(opaque)), matrix);
    passDone("tank shadows");
    draw(solids_, upload(solids_, opaque), matrix);
    passDone("tanks");
    drawDecals(matrix);
    passDone("emblems");
    // See-through faces last, the farthest first, without hiding each other.
    const QVector3D eye = camera_.topDown() ? QVector3D(22.5f, 100, 16) : camera_.eye();
    std::sort(clear.begin(), clear.end(), [&eye](const Face& a, const Face& b) {
        // Farthest first by squared distance to each face's middle, so nearer glass blends over
        // farther.
        return (middle(a) - eye).lengthSquared() > (middle(b) - eye).lengthSquared();
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Glass is still depth tested against the solids but writes no depth, so see-through faces do
    // not hide each other.
    glDepthMask(GL_FALSE);
    draw(glass_, upload(glass_, clear), matrix);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    program_.release();
    passDone("glass");

    // The overlay is drawn last, in logical size with the pixel ratio, over the finished arena.
    overlay_->draw(scene_, view, size(), devicePixelRatio(), screen_, pictureProgram_);
    passDone("names");
}

FramePicture& GlArenaView::framePicture() {
    const QSize size = pixels();
    // A new picture is made only when the window's size in pixels changes.
    if (!frame_ || frame_->size() != size) frame_ = std::make_unique<FramePicture>(size);
    return *frame_;
}

// A frame on the screen: put together in the frame's picture and copied
// into the window in one go (or, where the card cannot copy pictures,
// drawn straight into the window), then swapped in.
void GlArenaView::drawShown() {
    // A hidden window or a context that cannot be made current draws nothing and counts no frame.
    if (!isExposed() || !makeCurrent()) return;
    if (timingPasses_) {
        glFinish();
        passClock_.frameStarted();
    }
    const QSize size = pixels();
    const GLuint window = context_.defaultFramebufferObject();
    if (QOpenGLFramebufferObject::hasOpenGLFramebufferBlit()) {
        FramePicture& frame = framePicture();
        drawFrame(frame.handle(), size, true);
        QOpenGLExtraFunctions* f = context_.extraFunctions();
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.handle());
        f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
        // Turned over on the way, as the frame was drawn: a straight copy.
        f->glBlitFramebuffer(0, size.height(), size.width(), 0, 0, 0, size.width(), size.height(),
                             GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        passDone("frame copied");
    } else {
        drawFrame(window, size, false);
    }
    context_.swapBuffers(this);
    frameDrawn();
}

QImage GlArenaView::snapshot() {
    if (!makeCurrent()) return {};
    FramePicture& frame = framePicture();
    // Drawn top row first, so the image from toImage has its first row at the top.
    drawFrame(frame.handle(), frame.size(), true);
    QImage image = frame.toImage();
    // The ratio makes the image report the window's logical size on high-density screens.
    image.setDevicePixelRatio(devicePixelRatio());
    return image;
}

bool GlArenaView::event(QEvent* event) {
    // requestUpdate arrives as this event; the base class still handles it afterwards.
    if (event->type() == QEvent::UpdateRequest) drawShown();
    return QWindow::event(event);
}

void GlArenaView::exposeEvent(QExposeEvent*) { drawShown(); }

void GlArenaView::mousePressEvent(QMouseEvent* event) { mousePressed(event); }

void GlArenaView::mouseMoveEvent(QMouseEvent* event) {
    // Redraws only when mouseMoved reports that the drag changed something.
    if (mouseMoved(event, height())) requestUpdate();
}

void GlArenaView::wheelEvent(QWheelEvent* event) {
    wheeled(event);
    requestUpdate();
}

}  // namespace zentq3d
