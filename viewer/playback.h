#pragma once
// The replay's clock: which click is shown and how far its showing has got,
// playing at a chosen number of clicks a second, paused, stepped a click at a
// time either way, or moved to any click at once.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace zentq3d {

class Playback : public QObject {
    Q_OBJECT

public:
    explicit Playback(QObject* parent = nullptr);

    // A new battle: back to its start, paused.
    void reset(int lastStep);
    int step() const { return step_; }
    int lastStep() const { return last_; }
    // 0 as the click starts, 1 once it is shown whole.
    double phase() const { return phase_; }
    bool playing() const { return playing_; }
    double speed() const { return speed_; }
    // Too fast to follow one sight after another, or standing still: show each click whole.
    bool summary() const { return !playing_ || speed_ > kFollowableSpeed; }

    // Moves the showing on by `seconds` of playing time.
    void advance(double seconds);

    static constexpr double kFollowableSpeed = 10.0;

public slots:
    void play();
    void pause();
    void togglePlaying();
    void stepForward();
    void stepBack();
    void seek(int step);
    void setSpeed(double clicksPerSecond);

signals:
    void moved();  // the step or the phase changed
    void stepChanged(int step);
    void playingChanged(bool playing);

private:
    void tick();
    void setStep(int step, double phase);

    QTimer timer_;
    QElapsedTimer clock_;
    int step_ = 0;
    int last_ = 0;
    double phase_ = 1;
    double speed_ = 6;
    bool playing_ = false;
};

}  // namespace zentq3d
