/*
 * Turns the command line into a ViewerOptions value without printing or exiting, leaving both to
 * the caller. A parse failure, --help or --version returns at once with only error or answer set.
 * Otherwise every option is read even after a bad one, and each later failed check overwrites
 * error, so only the last problem found is reported.
 */
#include "viewer_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace zentq3d {

ViewerOptions parseViewerOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Replays a battle script or recording.");
    parser.addPositionalArgument("file", "The battle script or recording (\"3DBattle.dat\" in the program directory if none).");
    const QCommandLineOption screenshot("screenshot", "Save a picture of the window to FILE and quit.", "FILE");
    const QCommandLineOption arenaOnly("arena-only", "The picture shows the arena alone.");
    const QCommandLineOption click("click", "Start at click N.", "N");
    const QCommandLineOption top("top", "Look straight down on the arena.");
    const QCommandLineOption follow("follow", "Follow unit N (1-10).", "N");
    const QCommandLineOption painter("painter", "Draw without OpenGL.");
    const QCommandLineOption size("size", "Window size WIDTHxHEIGHT.", "WxH");
    const QCommandLineOption speed("speed", "Clicks a second.", "S");
    const QCommandLineOption play("play", "Start playing at once, from the chosen click.");
    const QCommandLineOption home("home", "The program directory DIR holds \"3DBattle.dat\".", "DIR");
    const QCommandLineOption fps("fps", "Print on stderr the frames drawn each second while playing.");
    const QCommandLineOption passTimes("pass-times",
                                       "With --fps, also print how long each stage of drawing a frame takes.");
    parser.addOptions({screenshot, arenaOnly, click, top, follow, painter, size, speed, play, home, fps, passTimes});
    parser.addHelpOption();
    parser.addVersionOption();

    ViewerOptions o;
    // parse rather than process, so an unknown option comes back as text instead of ending the
    // program.
    if (!parser.parse(arguments)) {
        o.error = parser.errorText();
        return o;
    }
    if (parser.isSet("help")) {
        o.answer = parser.helpText();
        return o;
    }
    if (parser.isSet("version")) {
        o.answer = QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion() + "\n";
        return o;
    }
    const QStringList files = parser.positionalArguments();
    // The first file is still taken, though error is set.
    if (files.size() > 1) o.error = "Name one script at most.";
    if (!files.isEmpty()) o.file = files.front();
    o.home = parser.value(home);
    o.screenshot = parser.value(screenshot);
    o.arenaOnly = parser.isSet(arenaOnly);
    o.topDown = parser.isSet(top);
    o.painter = parser.isSet(painter);
    o.play = parser.isSet(play);
    // --pass-times on its own also turns on the frame report.
    o.reportFps = parser.isSet(fps) || parser.isSet(passTimes);
    o.reportPassTimes = parser.isSet(passTimes);
    bool ok = true;
    if (parser.isSet(click)) {
        o.click = parser.value(click).toInt(&ok);
        if (!ok) o.error = "--click needs a number.";
    }
    if (parser.isSet(follow)) {
        o.follow = parser.value(follow).toInt(&ok);
        // An unreadable number and one outside 1-10 give the same message; follow keeps whatever
        // was read.
        if (!ok || o.follow < 1 || o.follow > 10) o.error = "--follow needs a unit number from 1 to 10.";
    }
    if (parser.isSet(speed)) {
        o.speed = parser.value(speed).toDouble(&ok);
        if (!ok || o.speed <= 0) o.error = "--speed needs a positive number.";
    }
    if (parser.isSet(size)) {
        const QStringList wh = parser.value(size).split('x');
        // For "800x600" this gives 800 and 600; "800" has one part, the missing one reads as 0,
        // and it fails; an upper-case X is not a separator. On failure size stays unset.
        const int w = wh.value(0).toInt(), h = wh.value(1).toInt();
        if (wh.size() != 2 || w < 320 || h < 240) o.error = "--size needs WIDTHxHEIGHT, at least 320x240.";
        else o.size = QSize(w, h);
    }
    return o;
}

}  // namespace zentq3d
