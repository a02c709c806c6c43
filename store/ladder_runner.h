#pragma once
// Who plays a ladder's games: one `ladder run` or one Ladder screen, known by
// its machine and process. Several runners share a ladder by claiming the
// games they play; a claim lasts a while and is renewed as the runner records
// games, so the claims of a runner that died are taken over once they run
// out, or at once by a runner on the same machine that sees the process gone.

#include <cstdint>
#include <string>

namespace zentrik::store {

struct LadderRunner {
    std::string host;
    int64_t pid = 0;
};

// How long a claim holds without being renewed, in seconds: far longer than
// any game takes, short enough that the games of a runner killed on another
// machine are not kept waiting for long.
inline constexpr int64_t kClaimSeconds = 120;

// This process as a runner.
LadderRunner thisRunner();

// Whether `runner` is a process of this machine that no longer runs. A runner
// of another machine is never known to be gone: its claims wait for their time.
bool runnerGone(const LadderRunner& runner);

// Seconds since the epoch, the time claims are kept in.
int64_t claimClock();

}  // namespace zentrik::store
