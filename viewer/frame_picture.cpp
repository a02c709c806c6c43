#include "frame_picture.h"

namespace zentq3d {

namespace {

#ifndef GL_BGRA
// Supplied where the GL headers in use do not name them.
constexpr GLenum GL_BGRA = 0x80E1;
#endif
#ifndef GL_DEPTH24_STENCIL8
constexpr GLenum GL_DEPTH24_STENCIL8 = 0x88F0;
#endif

}  // namespace

// Builds an offscreen framebuffer of a fixed size, with one renderbuffer serving as both 24-bit
// depth and 8-bit stencil and a texture for colour, and rebinds whatever framebuffer was bound
// before. The colour texture is tried with BGRA pixel data and again with RGBA if that fails.
// toImage reads the pixels back as RGBA into a QImage. Every call, the destructor included, needs
// the creating context current.
FramePicture::FramePicture(QSize pixels) : size_(pixels) {
    initializeOpenGLFunctions();
    GLint before = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.width(), size_.height());
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // The same renderbuffer is attached twice, once as depth and once as stencil, since its format
    // holds both.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    // An unsized layout given with pixels in the window's order lets the
    // driver keep that order; a card that cannot gets the common one.
    if (!makeColour(GL_BGRA)) makeColour(GL_RGBA);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
}

bool FramePicture::makeColour(GLenum layout) {
    // Drains errors left by earlier calls, so the check after glTexImage2D sees only its own.
    while (glGetError() != GL_NO_ERROR) {
    }
    // A second attempt first frees the texture of the failed one.
    if (colour_ != 0) glDeleteTextures(1, &colour_);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size_.width(), size_.height(), 0, layout, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A layout the driver refuses shows as an error here; one it takes can still leave the
    // framebuffer incomplete, which the status check catches.
    if (glGetError() != GL_NO_ERROR) return false;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

FramePicture::~FramePicture() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depthStencil_);
}

QImage FramePicture::toImage() {
    QImage image(size_, QImage::Format_RGBA8888);
    GLint before = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // RGBA bytes make every row a multiple of four bytes, so this alignment packs rows with no
    // padding, as QImage lays them out.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size_.width(), size_.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before));
    // RGB32 ignores alpha, so every pixel of the returned image is opaque.
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace zentq3d
