/*
 * Between reports, adds up the time from each frameStarted to the next, and each named stage's
 * time measured from the previous stage's end or the frame's start. takeReport divides both by the
 * frames counted, then starts over.
 */
#include "pass_clock.h"

#include <QStringList>
#include <algorithm>

namespace zentq3d {

void PassClock::frameStarted() {
    // The first call only starts the clocks; a frame is counted when the next one starts.
    if (frame_.isValid()) {
        frameMilliseconds_ += static_cast<double>(frame_.nsecsElapsed()) / 1e6;
        ++frames_;
    }
    frame_.start();
    lap_.start();
}

void PassClock::passDone(const char* pass) {
    const double ms = static_cast<double>(lap_.nsecsElapsed()) / 1e6;
    lap_.start();
    // Stages are matched by name and kept in the order first seen, which is also their order in
    // the report.
    auto it = std::find_if(passes_.begin(), passes_.end(), [pass](const Pass& p) { return p.name == pass; });
    if (it == passes_.end()) it = passes_.insert(passes_.end(), {pass, 0});
    it->milliseconds += ms;
}

QString PassClock::takeReport() {
    if (frames_ == 0) return {};
    QStringList parts;
    for (const Pass& p : passes_) parts << QStringLiteral("%1 %2").arg(QString::fromStdString(p.name)).arg(p.milliseconds / frames_, 0, 'f', 1);
    parts << QStringLiteral("whole frame %1").arg(frameMilliseconds_ / frames_, 0, 'f', 1);
    passes_.clear();
    frameMilliseconds_ = 0;
    frames_ = 0;
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" ms");
}

}  // namespace zentq3d
