// zentq3d: replays a battle script or recording in 3D. Without a file it
// plays "3DBattle.dat" from its own directory, as the game starts it.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "gl_support.h"
#include "main_window.h"
#include "playback.h"
#include "viewer_options.h"

namespace {

// Opens the battle at the chosen click, draws it and saves the picture.
int takePicture(zentq3d::MainWindow& window, const zentq3d::ViewerOptions& o) {
    if (o.size) window.show();
    else window.showAsStarted();
    QApplication::processEvents();
    const QImage picture = window.picture(o.arenaOnly);
    if (picture.isNull() || !picture.save(o.screenshot)) {
        std::fprintf(stderr, "zentq3d: could not save %s\n", qPrintable(o.screenshot));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("zentq3d");
    const zentq3d::ViewerOptions o = zentq3d::parseViewerOptions(QApplication::arguments(), QApplication::applicationDirPath());
    if (!o.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(o.error));
        return 2;
    }
    zentq3d::MainWindow window(!o.painter && zentq3d::openGlUsable());
    if (o.size) window.resize(*o.size);
    window.setSpeed(o.speed);
    window.reportFrameRate(o.reportFps);
    const bool loaded = window.openFile(o.file);
    if (o.follow > 0) {
        window.selectUnit(o.follow - 1);
        window.setFollowing(true);
    }
    window.setTopDown(o.topDown);
    if (o.click) window.playback()->seek(*o.click);
    if (!o.screenshot.isEmpty()) return takePicture(window, o);
    if (o.size) window.show();
    else window.showAsStarted();
    if (loaded && (!o.click || o.play)) QTimer::singleShot(300, window.playback(), &zentq3d::Playback::play);
    return QApplication::exec();
}
