// Battles side by side: whatever order the threads finish in, the runner sees
// the battles, their messages and its progress in battle order.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "runs/battle_run_jobs.h"
#include "runs/battle_run_seeds.h"
#include "support/recording_host.h"

namespace zentrik::test {
namespace {

// Job k sleeps longer the earlier it is, so later jobs finish first.
std::vector<std::string> playJobs(int jobs, int count, RecordingHost& host, std::vector<std::pair<int, int>>* progress) {
    // The results are collected in the order finish() is called, not the order the threads end, so
    // a pool that handed results back out of turn would show here.
    std::vector<std::string> seen;
    // Each job writes only its own slot. Reading slot k right after finish(k) depends on finish(k)
    // having waited for job k to end.
    std::vector<int> results(static_cast<std::size_t>(count));
    // The progress callback gets (done, total). The test expects the last call to be (count,
    // count) and each done to be larger than the one before.
    BattleJobs pool(jobs, host, [&](int done, int total) { progress->emplace_back(done, total); });
    // The total is set before any job starts, so even the first progress call can report it.
    pool.setTotal(count);
    for (int k = 0; k < count; ++k)
        pool.start([&, k](Host& battleHost) -> BattleJobs::Job {
            return [&, k] {
                // With count 8, job 0 sleeps 16 ms and job 7 sleeps 2 ms, so on several threads
                // the later jobs end first.
                std::this_thread::sleep_for(std::chrono::milliseconds(2 * (count - k)));
                // The message goes through battleHost, not host. The test expects the messages in
                // host in the order of k, whichever thread ended first.
                battleHost.showMessage("message of " + std::to_string(k));
                results[static_cast<std::size_t>(k)] = k * k;
            };
        });
    for (int k = 0; k < count; ++k) {
        // Battles are finished strictly in order 0..count-1.
        pool.finish(k);
        seen.push_back(std::to_string(results[static_cast<std::size_t>(k)]));
    }
    return seen;
}

TEST(BattleJobs, BattlesAndTheirMessagesComeBackInOrder) {
    // With one job the battles play on the caller's thread; with 2 and 4 they play side by side,
    // and the results must not differ.
    for (int jobs : {1, 2, 4}) {
        RecordingHost host;
        std::vector<std::pair<int, int>> progress;
        const std::vector<std::string> seen = playJobs(jobs, 8, host, &progress);
        // Each slot holds k*k, read back in battle order.
        EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "4", "9", "16", "25", "36", "49"})) << jobs;
        ASSERT_EQ(host.messages.size(), 8u) << jobs;
        for (int k = 0; k < 8; ++k) EXPECT_EQ(host.messages[static_cast<std::size_t>(k)], "message of " + std::to_string(k));
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), std::make_pair(8, 8)) << jobs;
        for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].first, progress[i - 1].first);
    }
}

TEST(BattleJobs, OneJobRunsEachBattleOnTheCallersThreadWhenItsTurnComes) {
    RecordingHost host;
    BattleJobs pool(1, host);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> ran;
    for (int k = 0; k < 3; ++k)
        pool.start([&, k](Host& battleHost) -> BattleJobs::Job {
            EXPECT_EQ(&battleHost, &host);  // the caller's own host: cancel and quit reach the battle
            return [&, k] {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                ran.push_back(k);
            };
        });
    // With one job, start() only sets the battle up; nothing is played until finish is called.
    EXPECT_TRUE(ran.empty());
    // finish(0) plays battle 0 alone; battles 1 and 2 stay unplayed.
    pool.finish(0);
    EXPECT_EQ(ran, std::vector<int>{0});
}

TEST(BattleJobs, SideBySideEachBattleIsSetUpOnTheThreadThatPlaysIt) {
    RecordingHost host;
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::thread::id> setUpOn(4), playedOn(4);
    {
        BattleJobs pool(2, host);
        for (std::size_t k = 0; k < 4; ++k)
            pool.start([&, k](Host&) -> BattleJobs::Job {
                setUpOn[k] = std::this_thread::get_id();
                return [&, k] { playedOn[k] = std::this_thread::get_id(); };
            });
        for (int k = 0; k < 4; ++k) pool.finish(k);
    }
    for (std::size_t k = 0; k < 4; ++k) {
        // With two jobs the set-up does not run on the caller's thread; it runs on the same thread
        // that later plays the battle.
        EXPECT_NE(setUpOn[k], caller) << k;
        EXPECT_EQ(setUpOn[k], playedOn[k]) << k;
    }
}

TEST(BattleJobs, AFailureInABattleReachesTheCaller) {
    RecordingHost host;
    BattleJobs pool(2, host);
    pool.start([](Host&) -> BattleJobs::Job { return [] { throw std::runtime_error("broken"); }; });
    pool.start([](Host&) -> BattleJobs::Job { return [] {}; });
    // The exception thrown inside battle 0's job comes out of finish(0) on the caller's thread.
    EXPECT_THROW(pool.finish(0), std::runtime_error);
    // The pool still finishes battle 1 after battle 0 failed.
    pool.finish(1);
}

TEST(BattleSeeds, DependOnTheRunSeedAndTheBattleOnly) {
    EXPECT_EQ(deriveSeed(uint64_t{5}, 3), deriveSeed(uint64_t{5}, 3));
    EXPECT_NE(deriveSeed(uint64_t{5}, 3), deriveSeed(uint64_t{5}, 4));
    EXPECT_NE(deriveSeed(uint64_t{5}, 3), deriveSeed(uint64_t{6}, 3));
    // Without a run seed, no battle seed is derived.
    EXPECT_EQ(deriveSeed(std::optional<uint64_t>(), 3), std::nullopt);
}

}  // namespace
}  // namespace zentrik::test
