#pragma once
// A picture the arena is drawn into off the screen, with the depth and the
// stencil the drawing needs: the still arena kept while the camera stands,
// and the frame put together before it goes into the window.
//
// Its pixels are laid out as the window's are where the card allows (blue,
// green, red, alpha under the software renderer), and the arena view draws
// into it top row first, as a window keeps its rows: then the frame goes
// into the window, and the still arena into the frame, as plain copies of
// memory rather than pixel by pixel through a shader, which took a third of
// a frame.

#include <QImage>
#include <QOpenGLFunctions>
#include <QSize>

namespace zentq3d {

class FramePicture : protected QOpenGLFunctions {
public:
    // Made in the context current now, which must stay current whenever the picture is used or dropped.
    explicit FramePicture(QSize pixels);
    ~FramePicture();
    FramePicture(const FramePicture&) = delete;
    FramePicture& operator=(const FramePicture&) = delete;

    QSize size() const { return size_; }
    GLuint handle() const { return framebuffer_; }
    // The picture as it was drawn, its first row in memory at the top.
    QImage toImage();

private:
    // Makes the colour picture in the given layout; false when the card cannot draw into it.
    bool makeColour(GLenum layout);

    QSize size_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depthStencil_ = 0;
};

}  // namespace zentq3d
