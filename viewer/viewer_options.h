#pragma once
// What the viewer is asked to do on its command line: which script to play
// ("3DBattle.dat" in the program directory when none is named), and for
// pictures without a player, where to save one and what it shows.

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace zentq3d {

struct ViewerOptions {
    QString file;               // empty: "3DBattle.dat" in the program directory
    QString home;               // --home: the program directory, when named
    QString screenshot;         // save a picture of the window there and quit
    bool arenaOnly = false;     // the picture shows the arena alone
    std::optional<int> click;   // start at this click
    bool topDown = false;
    int follow = 0;             // unit number 1-10 to follow, 0 none
    bool painter = false;       // draw without OpenGL
    std::optional<QSize> size;  // the window's size; none starts it maximised
    double speed = 6;
    bool play = false;          // start playing even from a chosen click
    bool reportFps = false;     // print the frames drawn each second while playing
    bool reportPassTimes = false;  // with them, the time each stage of a frame takes
    QString error;              // what was wrong with the command line
    QString answer;             // --help or --version: the text to print, and nothing else to do
};

// `arguments` as QCoreApplication gives them, the program first.
ViewerOptions parseViewerOptions(const QStringList& arguments);

}  // namespace zentq3d
