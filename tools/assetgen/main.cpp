// zentrik_assetgen DIR: draws, synthesises and composes the game's pictures,
// sounds and music into the program directory DIR.
// zentrik_assetgen --icons DIR: draws the desktop's menu icons under DIR.

#include <QGuiApplication>
#include <cstdio>

#include "assetgen.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc == 3 && QString(argv[1]) == "--icons") {
        const bool ok = assetgen::drawDesktopIcons(QDir(QString::fromLocal8Bit(argv[2])));
        if (!ok) std::fprintf(stderr, "zentrik_assetgen: an icon could not be written in %s\n", argv[2]);
        return ok ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: zentrik_assetgen PROGRAM_DIRECTORY\n       zentrik_assetgen --icons ICON_DIRECTORY\n");
        return 2;
    }
    const QDir home(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(home.absolutePath())) return 1;
    const bool ok = assetgen::drawScreenArt(home) && assetgen::drawSetupArt(home) && assetgen::drawGroundArt(home) &&
                    assetgen::drawSprites(home) && assetgen::synthesiseSounds(home) && assetgen::composeMusic(home);
    if (!ok) std::fprintf(stderr, "zentrik_assetgen: a file could not be written in %s\n", argv[1]);
    return ok ? 0 : 1;
}
