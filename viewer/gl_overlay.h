#pragma once
// The names and the caption over the OpenGL arena. Each is painted once
// into a small picture of its own and kept while it is shown, so a frame only
// places the pictures where the names go: painting text and rounded boxes
// with OpenGL every frame cost the software renderer more than the tanks.

#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QSize>
#include <map>
#include <memory>
#include <vector>

#include "scene.h"

namespace zentq3d {

class GlOverlay : protected QOpenGLFunctions {
public:
    // Set up in the context current now, which must be current whenever the overlay is used or dropped.
    GlOverlay();

    // Draws the overlay of `scene` over a view of `size` (in the window's
    // units, `ratio` pixels each); `screen` takes the view's clip space to
    // the picture drawn into. `program` is the picture program (position,
    // place, tint).
    void draw(const Scene& scene, const QMatrix4x4& viewProjection, QSize size, qreal ratio, const QMatrix4x4& screen,
              QOpenGLShaderProgram& program);

private:
    struct Sprite {
        std::unique_ptr<QOpenGLTexture> texture;
        QSize pixels;
        bool used = false;
    };

    QOpenGLBuffer quads_{QOpenGLBuffer::VertexBuffer};
    std::map<QString, Sprite> sprites_;  // by the look of the tag
    std::vector<float> floats_;
};

}  // namespace zentq3d
