/*
 * Reports frames per second only while playing; playingChanged restarts both count and clock, so
 * pauses never dilute the figure.
 */
#include "frame_counter.h"

namespace zentq3d {

void FrameCounter::playingChanged(bool playing) {
    playing_ = playing;
    frames_ = 0;
    second_.start();
}

void FrameCounter::frameDrawn() {
    if (!playing_) return;
    ++frames_;
    const qint64 elapsed = second_.elapsed();
    if (elapsed < 1000) return;
    report_(1000.0 * frames_ / static_cast<double>(elapsed));
    frames_ = 0;
    second_.restart();
}

}  // namespace zentq3d
