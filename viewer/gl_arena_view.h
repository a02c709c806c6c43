#pragma once
// The arena drawn by the graphics card: the faces of the scene's solids,
// already shaded, sent as coloured triangles; the ground is sent once and
// kept until it changes; see-through things are drawn last, far ones first.

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

#include "arena_view.h"

namespace zentq3d {

class GlArenaView : public QOpenGLWidget, protected QOpenGLFunctions, public ArenaView {
    Q_OBJECT

public:
    explicit GlArenaView(QWidget* parent = nullptr);
    ~GlArenaView() override;

    QWidget* widget() override { return this; }
    void showScene(Scene scene) override;
    QImage snapshot() override { return grabFramebuffer(); }
    bool accelerated() const override { return true; }

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Uploads triangles made of `faces` into `buffer`; the number of corners sent.
    int upload(QOpenGLBuffer& buffer, const std::vector<struct Face>& faces);
    void draw(QOpenGLBuffer& buffer, int corners, const QMatrix4x4& matrix);

    Scene scene_;
    QOpenGLShaderProgram program_;
    QOpenGLBuffer sky_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer ground_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer solids_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer glass_{QOpenGLBuffer::VertexBuffer};
    unsigned long long groundKey_ = 0;
    int groundCorners_ = 0;
    bool ready_ = false;
};

}  // namespace zentq3d
