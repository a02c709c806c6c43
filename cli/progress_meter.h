#pragma once
// The progress of a long run on stderr: battles done out of the total, the
// rate and the time left, redrawn in place. Only on a terminal: when stderr
// goes to a file or a pipe nothing is written, so logs stay clean.

#include <chrono>
#include <string>

#include "runs/battle_run_jobs.h"

namespace zentrik::cli {

class ProgressMeter {
public:
    ProgressMeter();
    ~ProgressMeter();  // clears the line
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;

    ProgressSink sink();
    void update(int done, int total);

private:
    using Clock = std::chrono::steady_clock;
    bool shown_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point drawn_{};
    std::size_t width_ = 0;
};

}  // namespace zentrik::cli
