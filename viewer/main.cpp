// zentq3d: replays a battle script or recording in 3D. Without a file it
// plays "3DBattle.dat" from the program directory the game plays in.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "core/help_request.h"
#include "core/program_directory.h"
#include "gl_support.h"
#include "main_window.h"
#include "playback.h"
#include "shell/focus_ring.h"
#include "shell/keyboard_return.h"
#include "viewer_options.h"

namespace {

// Opens the battle at the chosen click, draws it and saves the picture.
int takePicture(zentq3d::MainWindow& window, const zentq3d::ViewerOptions& o) {
    // When a size is given, the window keeps it; otherwise it opens maximised, as the game starts
    // it.
    if (o.size) window.show();
    else window.showAsStarted();
    // Handles the pending show and layout events before the picture is taken.
    QApplication::processEvents();
    const QImage picture = window.picture(o.arenaOnly);
    // A null picture or a failed save ends the program with status 1.
    if (picture.isNull() || !picture.save(o.screenshot)) {
        std::fprintf(stderr, "zentq3d: could not save %s\n", qPrintable(o.screenshot));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Asking for help or the version needs no display, so a plain QCoreApplication serves.
    // Otherwise a QApplication is built, and either lives until main returns.
    const std::unique_ptr<QCoreApplication> app = zentrik::asksForHelpOrVersion(argc, argv)
                                                      ? std::make_unique<QCoreApplication>(argc, argv)
                                                      : std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("zentq3d");
    QApplication::setApplicationVersion(ZENTRIK_VERSION);
    zentq3d::ViewerOptions o = zentq3d::parseViewerOptions(QApplication::arguments());
    // A ready answer, such as help text, is printed and ends the program with 0. A bad command
    // line ends it with 2.
    if (!o.answer.isEmpty()) {
        std::fputs(qPrintable(o.answer), stdout);
        return 0;
    }
    if (!o.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(o.error));
        return 2;
    }
    // With no file named, the program directory is opened, the named home if one was given, and
    // 3DBattle.dat in it is played. Failing that, the program exits with 1.
    if (o.file.isEmpty()) {
        std::optional<std::filesystem::path> named;
        if (!o.home.isEmpty()) named = o.home.toStdString();
        const zentrik::Loaded<std::filesystem::path> home = zentrik::openProgramDirectory(named);
        if (!home) {
            std::fprintf(stderr, "zentq3d: %s\n", home.error().text().c_str());
            return 1;
        }
        o.file = QDir(QString::fromStdString(home->string())).filePath("3DBattle.dat");
    }
    const zentrik::gui::FocusRing focusRing;
    const zentrik::gui::KeyboardReturn keyboardReturn;
    // The painter view is used when asked for or when OpenGL is not usable.
    zentq3d::MainWindow window(!o.painter && zentq3d::openGlUsable());
    if (o.size) window.resize(*o.size);
    window.setSpeed(o.speed);
    window.reportFrameRate(o.reportFps, o.reportPassTimes);
    const bool loaded = window.openFile(o.file);
    // follow counts from 1 and 0 means none, so follow 3 picks unit 2.
    if (o.follow > 0) {
        window.selectUnit(o.follow - 1);
        window.setFollowing(true);
    }
    window.setTopDown(o.topDown);
    if (o.click) window.playback()->seek(*o.click);
    // Picture mode exits here, before the event loop runs.
    if (!o.screenshot.isEmpty()) return takePicture(window, o);
    if (o.size) window.show();
    else window.showAsStarted();
    // Play starts 300 ms after showing, only when a file loaded and either no click was asked for
    // or play was asked for as well.
    if (loaded && (!o.click || o.play)) QTimer::singleShot(300, window.playback(), &zentq3d::Playback::play);
    return QApplication::exec();
}
