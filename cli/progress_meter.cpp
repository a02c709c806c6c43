/*
 * ProgressMeter is active only when stderr is a terminal, and sink() hands runs a callback to
 * update(). update() redraws at most every 200 ms, apart from the final count, and estimates the
 * time left from the mean rate since construction. It pads over the previous line; the destructor
 * blanks it.
 */
#include "progress_meter.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace zentrik::cli {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(200);

std::string clock(double seconds) {
    // Rounded to the nearest second: 3725.4 s shows as 1:02:05 and 125 s as 2:05.
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    if (s >= 3600) std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

}  // namespace

ProgressMeter::ProgressMeter() : shown_(::isatty(STDERR_FILENO) == 1) {}

ProgressMeter::~ProgressMeter() {
    if (shown_ && width_ > 0) std::cerr << '\r' << std::string(width_, ' ') << '\r' << std::flush;
}

ProgressSink ProgressMeter::sink() {
    // An empty sink when nothing is shown lets runners skip the calls entirely.
    if (!shown_) return {};
    return [this](int done, int total) { update(done, total); };
}

void ProgressMeter::update(int done, int total) {
    if (!shown_) return;
    const Clock::time_point now = Clock::now();
    // The last update (done == total) is always drawn, so the final count is never skipped by the
    // throttle.
    if (done < total && now - drawn_ < kRedrawEvery) return;
    drawn_ = now;
    const double elapsed = std::chrono::duration<double>(now - started_).count();
    const double rate = elapsed > 0 ? done / elapsed : 0.0;
    char text[128];
    std::snprintf(text, sizeof text, "%d/%d battles  %.1f/s  %s left", done, total, rate,
                  rate > 0 ? clock((total - done) / rate).c_str() : "-");
    std::string line = text;
    const std::size_t shown = line.size();
    // If the last line had 40 characters and this one has 35, five spaces cover the leftover tail.
    if (line.size() < width_) line.resize(width_, ' ');  // cover what the last line left
    width_ = shown;
    std::cerr << '\r' << line << std::flush;
}

}  // namespace zentrik::cli
