/*
 * Calls show at once when the replay is followable or 250 ms have passed since the last showing.
 * Otherwise one single-shot timer waits out the rest of the 250 ms, so the clicks in between share
 * one showing.
 */
#include "panel_pacer.h"

namespace zentq3d {

PanelPacer::PanelPacer(std::function<void()> show, QObject* parent) : QObject(parent), show_(std::move(show)) {
    later_.setSingleShot(true);
    connect(&later_, &QTimer::timeout, this, &PanelPacer::showNow);
}

void PanelPacer::clickShown(bool followable) {
    if (followable || !sinceShown_.isValid() || sinceShown_.elapsed() >= kFastestMilliseconds) {
        showNow();
        return;
    }
    // A waiting timer is left alone: if the last showing was 100 ms ago, the timer fires in 150 ms
    // and covers every click until then.
    if (!later_.isActive()) later_.start(static_cast<int>(kFastestMilliseconds - sinceShown_.elapsed()));
}

void PanelPacer::showNow() {
    later_.stop();
    sinceShown_.start();
    show_();
}

}  // namespace zentq3d
