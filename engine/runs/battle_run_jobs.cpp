/*
 * Runs battle jobs either inline on the caller's thread, with one job, or on up to `jobs` worker
 * threads fed from a shared queue. start() adds a Slot, queues it, and spawns a worker while fewer
 * than the limit exist. A worker prepares and plays a slot with the slot's own MessageHost, then
 * records done or the exception under the mutex. finish() waits on one slot, reports progress on
 * the caller's thread, passes the slot's messages to the real host and rethrows.
 */
#include "runs/battle_run_jobs.h"

#include <algorithm>

namespace zentrik {

BattleJobs::BattleJobs(int jobs, Host& host, ProgressSink progress)
    : jobs_(std::max(jobs, 1)), host_(host), progress_(std::move(progress)) {}

BattleJobs::~BattleJobs() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    workReady_.notify_all();
    for (std::thread& t : threads_) t.join();
}

int BattleJobs::start(const Prepare& prepare) {
    // Each Slot is held through a unique_ptr, so its address stays fixed as slots_ grows; queue_
    // holds raw pointers to slots.
    slots_.push_back(std::make_unique<Slot>());
    Slot& slot = *slots_.back();
    slot.prepare = prepare;
    if (jobs_ > 1) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(&slot);
        }
        // Threads are created one per start() until the limit is reached.
        if (static_cast<int>(threads_.size()) < jobs_) threads_.emplace_back([this] { work(); });
        workReady_.notify_one();
    }
    return static_cast<int>(slots_.size()) - 1;
}

void BattleJobs::work() {
    for (;;) {
        Slot* slot = nullptr;
        {
            std::unique_lock lock(mutex_);
            workReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // A worker returns only once the queue is empty, and the destructor empties it. A
            // worker told to stop leaves after its current job.
            if (queue_.empty()) return;
            slot = queue_.front();
            queue_.pop_front();
        }
        std::exception_ptr error;
        try {
            slot->job = slot->prepare(slot->host);
            slot->job();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            slot->error = error;
            slot->done = true;
            ++done_;
        }
        jobDone_.notify_all();
    }
}

void BattleJobs::report() {
    if (!progress_ || reported_ == done_) return;
    reported_ = done_;
    // The total reported is never below the number done, even when no total was set.
    progress_(reported_, std::max(total_, reported_));
}

void BattleJobs::finish(int number) {
    Slot& slot = *slots_.at(static_cast<std::size_t>(number));
    if (jobs_ == 1) {
        // With one job the battles run here, one at a time, with the caller's own host.
        if (!slot.done) {
            slot.job = slot.prepare(host_);
            slot.job();
            slot.done = true;
            ++done_;
        }
        report();
    } else {
        std::unique_lock lock(mutex_);
        for (;;) {
            const bool ready = slot.done;
            const int done = done_;
            if (done != reported_) {
                // The lock is released around the progress callback so workers can record their
                // results meanwhile.
                lock.unlock();
                if (progress_) progress_(done, std::max(total_, done));
                lock.lock();
                reported_ = done;
            }
            if (ready) break;
            // Wakes when this slot is done, or when another job finishes and progress is due.
            jobDone_.wait(lock, [&] { return slot.done || done_ != reported_; });
        }
        lock.unlock();
        for (const std::string& message : slot.host.messages) host_.showMessage(message);
        slot.host.messages.clear();
        if (slot.error) std::rethrow_exception(slot.error);
    }
    // Clearing these frees whatever the job's closures captured.
    slot.prepare = nullptr;  // what the job held is no longer needed
    slot.job = nullptr;
}

int defaultJobs() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace zentrik
