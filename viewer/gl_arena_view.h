#pragma once
// The arena drawn by the graphics card: the map's backdrop picture behind
// everything, its ground picture as the floor, the faces of the scene's
// solids, already shaded, sent as coloured triangles, their shadows laid on
// the floor along the sun's rays, the armies' emblems on the turrets, and
// see-through things last, far ones first. The ground and its shadows are
// sent once and kept until they change; while the camera stands, the still
// part of the arena is drawn once and copied into every frame.

#include <QOpenGLBuffer>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLWidget>
#include <memory>

#include "arena_view.h"
#include "mesh.h"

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
    // A picture of the program directory as a texture, kept while its file stays the same.
    struct Picture {
        QString file;
        std::unique_ptr<QOpenGLTexture> texture;
        QSize size;
    };
    void load(Picture& picture, const QString& file);
    // Uploads triangles made of `faces` into `buffer`; the number of corners sent.
    int upload(QOpenGLBuffer& buffer, const std::vector<Face>& faces);
    void draw(QOpenGLBuffer& buffer, int corners, const QMatrix4x4& matrix);
    // Draws `picture` over the rectangle of `corners` (x y z u v, four of them).
    void drawPicture(Picture& picture, const std::vector<float>& corners, const QMatrix4x4& matrix);
    void drawBackdrop();
    void drawDecals(const QMatrix4x4& matrix);
    // With the stages timed: waits for the stage `pass` to be drawn and notes its time.
    void passDone(const char* pass);
    void drawShadows(QOpenGLBuffer& buffer, int corners, const QMatrix4x4& matrix);
    void drawStill(const QMatrix4x4& matrix);
    void showStill(const QMatrix4x4& matrix);

    Scene scene_;
    QOpenGLShaderProgram program_;
    QOpenGLShaderProgram pictureProgram_;
    QOpenGLBuffer sky_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer quad_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer ground_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer groundShadows_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer solids_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer shadows_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer glass_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer decals_{QOpenGLBuffer::VertexBuffer};
    std::unique_ptr<QOpenGLTexture> emblems_;  // the five army emblems side by side
    Picture floor_, backdrop_;
    // The camera of the last frame: while it stands, `still_` keeps the
    // still part of the arena drawn, for the ground and pictures of `stillKey_`.
    QMatrix4x4 lastMatrix_;
    QSize lastPixels_;
    struct StillKey {
        unsigned long long ground = 0;
        QString floor, backdrop;
        bool operator==(const StillKey& o) const = default;
    };
    StillKey stillKey_;
    std::unique_ptr<QOpenGLFramebufferObject> still_;
    std::vector<Face> faces_, opaque_, clear_;
    std::vector<float> floats_;
    unsigned long long groundKey_ = 0;
    int groundCorners_ = 0;
    int groundShadowCorners_ = 0;
    bool ready_ = false;
};

}  // namespace zentq3d
