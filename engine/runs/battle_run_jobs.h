#pragma once
// Plays independent battles side by side. Each battle is a job with its own
// Battle object; jobs are started in order and finished in the same order, so
// whatever a runner does with a finished battle (print it, take its winners)
// happens in one fixed order however many threads played them. A battle is
// set up on the thread that plays it, so the threads build their battles (and
// allocate their worlds) side by side instead of waiting on the caller. With
// one job the battles run on the caller's thread, one at a time, with the
// caller's own host: the desktop game's cancel and quit then work as in a
// single battle.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/host.h"

namespace zentrik {

// Battles done out of a total; a tournament learns its total as it goes.
using ProgressSink = std::function<void(int done, int total)>;

// The host of a battle on a worker thread: keeps the messages the battle shows
// so that they reach the real host when the battle is finished, in order.
// Everything else a battle asks of a host (pictures, sounds, titles) is dropped.
class MessageHost : public Host {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

class BattleJobs {
public:
    using Job = std::function<void()>;
    // Sets a battle up, given the host the battle is to report to, and returns
    // what is then played. Both run on the thread that plays the battle,
    // after start() has returned: whatever they use must outlive finish()
    // and must not change while the battle is being set up.
    using Prepare = std::function<Job(Host& host)>;

    // `jobs` threads at most (1 or less: the caller's thread); `host` gets every
    // battle's messages; `progress` hears of each finished battle on the caller's thread.
    BattleJobs(int jobs, Host& host, ProgressSink progress = {});
    ~BattleJobs();  // queued jobs are dropped; jobs already playing finish first
    BattleJobs(const BattleJobs&) = delete;
    BattleJobs& operator=(const BattleJobs&) = delete;

    // Prepares and queues the next job; the first gets number 0, each later
    // one the next number.
    int start(const Prepare& prepare);
    // Waits for job `number` (the lowest one not yet finished) and passes its
    // messages on. An exception the job threw is thrown again here.
    void finish(int number);
    int started() const { return static_cast<int>(slots_.size()); }
    void setTotal(int total) { total_ = total; }

private:
    struct Slot {
        Prepare prepare;
        Job job;
        MessageHost host;
        bool done = false;
        std::exception_ptr error;
    };
    void work();
    void report();

    int jobs_;
    Host& host_;
    ProgressSink progress_;
    int total_ = 0;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::deque<Slot*> queue_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable workReady_, jobDone_;
    int done_ = 0;
    int reported_ = 0;
    bool stopping_ = false;
};

// The number of threads a run uses when not told: one per core.
int defaultJobs();

}  // namespace zentrik
