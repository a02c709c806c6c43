#pragma once
// Counts the frames the arena view draws while the replay plays and tells,
// once a second, how many it managed: the figure a player (or a test) reads
// to see whether the viewer keeps up on this machine.

#include <QElapsedTimer>
#include <functional>

namespace zentq3d {

class FrameCounter {
public:
    // `report` hears the frames a second of each full second of playing.
    explicit FrameCounter(std::function<void(double)> report) : report_(std::move(report)) {}

    void playingChanged(bool playing);
    void frameDrawn();

private:
    std::function<void(double)> report_;
    QElapsedTimer second_;
    int frames_ = 0;
    bool playing_ = false;
};

}  // namespace zentq3d
