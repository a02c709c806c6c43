/*
 * Reports OpenGL usable only on the xcb, wayland, windows and cocoa platforms, and only when a
 * default context can be created and made current on an offscreen surface.
 */
#include "gl_support.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace zentq3d {

bool openGlUsable() {
    const QString platform = QGuiApplication::platformName();
    if (platform != "xcb" && platform != "wayland" && platform != "windows" && platform != "cocoa") return false;
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
    context.doneCurrent();
    return true;
}

}  // namespace zentq3d
