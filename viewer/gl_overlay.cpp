/*
 * Draws the scene's name tags and caption as pictures over the frame. Each call asks placeOverlay
 * where the tags go, then finds or paints one sprite texture for each look at the current pixel
 * ratio. It collects one four-corner strip per tag into a single buffer and draws the strips in
 * order with the given picture program. Sprites that no tag used in this call are deleted, so a
 * texture lives only while its look keeps being shown from one frame to the next.
 */
#include "gl_overlay.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "overlay.h"

namespace zentq3d {

namespace {

constexpr int kFloats = 5;  // x y z u v
// Room round a tag's box for the half of its outline that falls outside.
constexpr int kMargin = 2;

}  // namespace

GlOverlay::GlOverlay() {
    initializeOpenGLFunctions();
    quads_.create();
    quads_.setUsagePattern(QOpenGLBuffer::DynamicDraw);
}

void GlOverlay::draw(const Scene& scene, const QMatrix4x4& viewProjection, QSize size, qreal ratio,
                     const QMatrix4x4& screen, QOpenGLShaderProgram& program) {
    const QFont base = QGuiApplication::font();
    const std::vector<OverlayTag> tags = placeOverlay(scene, viewProjection, size, base);
    // Every sprite starts unmarked; those a tag claims below are marked, and the rest are dropped
    // once all tags are placed.
    for (auto& [look, sprite] : sprites_) sprite.used = false;
    std::vector<const Sprite*> shown;
    floats_.clear();
    for (const OverlayTag& tag : tags) {
        // The key joins the pixel ratio with the tag's look, so a tag that moves reuses its
        // texture, the same look at another ratio is painted anew, and tags of the same look share
        // one sprite.
        Sprite& sprite = sprites_[QString::number(ratio) + ' ' + overlayTagLook(tag, scene.caption)];
        sprite.used = true;
        // Whole pixels from the box's corner, so that the picture is shown pixel for pixel.
        const QPointF corner = tag.box.topLeft() - QPointF(kMargin, kMargin);
        // Flooring rather than truncating keeps tags that hang past the left or top edge aligned:
        // -2.4 becomes -3, not -2.
        const int x = static_cast<int>(std::floor(corner.x() * ratio)), y = static_cast<int>(std::floor(corner.y() * ratio));
        if (!sprite.texture) {
            // Rounded up, plus one pixel: a box 40.3 wide with ratio 1.5 gives (40.3 + 4) × 1.5 =
            // 66.45, so 67 + 1 = 68 pixels.
            sprite.pixels = QSize(static_cast<int>(std::ceil((tag.box.width() + 2 * kMargin) * ratio)) + 1,
                                  static_cast<int>(std::ceil((tag.box.height() + 2 * kMargin) * ratio)) + 1);
            QImage picture(sprite.pixels, QImage::Format_RGBA8888_Premultiplied);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setFont(base);
            OverlayTag here = tag;
            // The tag is painted kMargin units in from the picture's corner, so the picture does
            // not depend on where the tag stands and can be reused at any place.
            here.box.moveTopLeft(tag.box.topLeft() - corner);
            paintOverlayTag(painter, here, scene.caption);
            painter.end();
            sprite.texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
            sprite.texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
            sprite.texture->setSize(sprite.pixels.width(), sprite.pixels.height());
            sprite.texture->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
            sprite.texture->setWrapMode(QOpenGLTexture::ClampToEdge);
            sprite.texture->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
            // constBits is sent row by row as R, G, B, A bytes, the byte order of
            // Format_RGBA8888_Premultiplied.
            sprite.texture->setData(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, picture.constBits());
        }
        const float l = static_cast<float>(x), t = static_cast<float>(y);
        const float r = l + static_cast<float>(sprite.pixels.width()), b = t + static_cast<float>(sprite.pixels.height());
        // The picture's first row is its top.
        floats_.insert(floats_.end(), {l, t, 0, 0, 0, r, t, 0, 1, 0, l, b, 0, 0, 1, r, b, 0, 1, 1});
        shown.push_back(&sprite);
    }
    // Only unused sprites are erased, and erasing from a std::map leaves the other entries where
    // they are, so the pointers in `shown` stay valid.
    std::erase_if(sprites_, [](const auto& entry) { return !entry.second.used; });
    // With no tags the program, buffer and blending are not touched.
    if (shown.empty()) return;

    QMatrix4x4 pixels;
    // Pixels of the view with y growing downwards, matching the tag boxes; `screen` then carries
    // these onto the picture drawn into.
    pixels.ortho(0, static_cast<float>(size.width() * ratio), static_cast<float>(size.height() * ratio), 0, -1, 1);
    program.bind();
    program.setUniformValue("picture", 0);
    program.setUniformValue("matrix", screen * pixels);
    // The third attribute gets no array, so every corner takes this single value of all ones.
    program.setAttributeValue(2, 1.0f, 1.0f, 1.0f, 1.0f);
    quads_.bind();
    quads_.allocate(floats_.data(), static_cast<int>(floats_.size() * sizeof(float)));
    program.enableAttributeArray(0);
    program.enableAttributeArray(1);
    program.setAttributeBuffer(0, GL_FLOAT, 0, 3, kFloats * sizeof(float));
    program.setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 2, kFloats * sizeof(float));
    // The tags lie over everything drawn before, whatever its depth.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the pictures are premultiplied
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->texture->bind(0);
        // One strip of four corners per tag, starting at corner 4 × i, with that tag's texture
        // bound first.
        glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(i * 4), 4);
    }
    glDisable(GL_BLEND);
    program.disableAttributeArray(0);
    program.disableAttributeArray(1);
    quads_.release();
    program.release();
}

}  // namespace zentq3d
