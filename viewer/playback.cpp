/*
 * Moves the step and phase on by the time between timer ticks, at speed_ clicks a second. play,
 * pause, stepping and seeking all go through setStep, so moved fires on every change and
 * stepChanged fires only when the click differs.
 */
#include "playback.h"

#include <algorithm>

namespace zentq3d {

namespace {
constexpr int kFrameMilliseconds = 16;
constexpr double kLongestFrame = 0.1;  // seconds: a stalled frame does not skip clicks
}  // namespace

Playback::Playback(QObject* parent) : QObject(parent) {
    timer_.setInterval(kFrameMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &Playback::tick);
}

void Playback::reset(int lastStep) {
    pause();
    last_ = std::max(0, lastStep);
    setStep(0, 1);
}

void Playback::setStep(int step, double phase) {
    const bool changed = step != step_;
    step_ = step;
    phase_ = phase;
    if (changed) emit stepChanged(step_);
    emit moved();
}

void Playback::advance(double seconds) {
    if (!playing_) return;
    double phase = phase_ + seconds * speed_;
    int step = step_;
    // Each whole unit of phase becomes one click: at speed 6 over 0.25 s, a phase of 0.5 grows to
    // 2.0, so the showing moves two clicks on and ends at phase 0.
    while (phase >= 1 && step < last_) {
        ++step;
        phase -= 1;
    }
    // On the last click the phase is capped at 1 and playing stops.
    if (step == last_ && phase >= 1) {
        setStep(step, 1);
        pause();
        return;
    }
    setStep(step, phase);
}

void Playback::tick() {
    const double seconds = std::min(kLongestFrame, static_cast<double>(clock_.restart()) / 1000.0);
    advance(seconds);
}

void Playback::play() {
    if (playing_) return;
    // After restarting at click 0, the step below moves on to click 1 at phase 0.
    if (step_ >= last_) setStep(0, 1);  // from the start again
    // A battle with no clicks after the first cannot play.
    if (last_ == 0) return;
    playing_ = true;
    // A click shown whole is done: the showing goes on with the next one.
    if (phase_ >= 1) setStep(step_ + 1, 0);
    clock_.start();
    timer_.start();
    emit playingChanged(true);
}

void Playback::pause() {
    if (!playing_) return;
    playing_ = false;
    timer_.stop();
    // Pausing shows the current click whole.
    setStep(step_, 1);
    emit playingChanged(false);
}

void Playback::togglePlaying() {
    if (playing_) pause();
    else play();
}

void Playback::stepForward() {
    pause();
    seek(step_ + 1);
}

void Playback::stepBack() {
    pause();
    seek(step_ - 1);
}

// While playing, the new click starts from its beginning; while paused, it is shown whole.
void Playback::seek(int step) { setStep(std::clamp(step, 0, last_), playing_ ? 0 : 1); }

void Playback::setSpeed(double clicksPerSecond) { speed_ = std::clamp(clicksPerSecond, 0.1, 1000.0); }

}  // namespace zentq3d
