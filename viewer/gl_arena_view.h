#pragma once
// The arena drawn by the graphics card: the map's backdrop picture behind
// everything, its ground picture as the floor, the faces of the scene's
// solids, already shaded, sent as coloured triangles, their shadows laid on
// the floor along the sun's rays, the armies' emblems on the turrets, and
// see-through things last, far ones first. The ground and its shadows are
// sent once and kept until they change; while the camera stands, the still
// part of the arena is drawn once and copied into every frame.
//
// The arena is a window of its own inside the viewer's window, with its own
// OpenGL context: a frame is one swap of the arena's pixels, and the tables
// and the log around it are left alone. (Drawn as an ordinary widget, every
// frame went through a picture of the whole window, which the software
// renderer composed again each time: four frames in five went to that.)

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QWindow>
#include <memory>

#include "arena_view.h"
#include "frame_picture.h"
#include "gl_overlay.h"
#include "mesh.h"

namespace zentq3d {

class GlArenaView : public QWindow, protected QOpenGLFunctions, public ArenaView {
    Q_OBJECT

public:
    GlArenaView();
    ~GlArenaView() override;

    // The widget that holds the arena's window in the viewer's layout.
    QWidget* widget() override { return container_; }
    void showScene(Scene scene) override;
    // Draws the arena once more, into a picture of its own.
    QImage snapshot() override;
    bool accelerated() const override { return true; }

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Makes the context current, on its first use setting up the programs,
    // buffers and emblems; false where no context can be made.
    bool makeCurrent();
    void setUpDrawing();
    QSize pixels() const;
    // Draws the frame into `target`, of `pixels` size; `topRowFirst` draws
    // it with its top row first in memory, as a window keeps its pixels (the
    // frame's pictures), rather than the bottom row first (the window).
    void drawFrame(GLuint target, QSize pixels, bool topRowFirst);
    void drawShown();
    // The picture the frame is put together in, of the window's size.
    FramePicture& framePicture();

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
    void showStill(const QMatrix4x4& matrix, GLuint target, QSize pixels);

    QWidget* container_;
    QMatrix4x4 screen_;  // from the view to the picture drawn into: turned over in the frame's pictures
    QOpenGLContext context_;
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
    std::unique_ptr<GlOverlay> overlay_;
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
    std::unique_ptr<FramePicture> still_, frame_;
    std::vector<Face> faces_, opaque_, clear_;
    std::vector<float> floats_;
    unsigned long long groundKey_ = 0;
    int groundCorners_ = 0;
    int groundShadowCorners_ = 0;
    bool setUp_ = false;  // the context made and the drawing set up (ready_ when it worked)
    bool ready_ = false;
};

}  // namespace zentq3d
