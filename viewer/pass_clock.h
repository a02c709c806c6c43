#pragma once
// Where the time of a frame goes, for the player (or developer) who asks
// with `--pass-times`: the arena view waits for each stage of its drawing
// (backdrop, floor, walls and trees, shadows, tanks, emblems, glass, names)
// to be finished before starting the next, so each stage's time is its own;
// what is left of the whole frame is spent outside the arena (the window's
// tables and log, putting the picture on the screen). Waiting between
// stages costs a little, so the frame rate is measured without it.

#include <QElapsedTimer>
#include <QString>
#include <string>
#include <vector>

namespace zentq3d {

class PassClock {
public:
    void frameStarted();
    // The stage `pass` has just been finished.
    void passDone(const char* pass);
    // Milliseconds per frame of each stage since the last report, then of
    // the whole frame; empty when no frame has been timed.
    QString takeReport();

private:
    struct Pass {
        std::string name;
        double milliseconds = 0;
    };
    std::vector<Pass> passes_;
    QElapsedTimer lap_, frame_;
    double frameMilliseconds_ = 0;
    int frames_ = 0;
};

}  // namespace zentq3d
