/*
 * Names this process as a runner by host name and pid, tells whether a runner on this same host
 * has died by probing its pid, and gives the seconds clock that claims expire by. On Windows every
 * runner has an empty host and pid 0, and none is ever found gone.
 */
#include "ladder_runner.h"

#include <chrono>

#ifndef _WIN32
#include <unistd.h>
#include <cerrno>
#include <csignal>
#endif

namespace zentrik::store {

#ifndef _WIN32

LadderRunner thisRunner() {
    char host[256] = {};
    // Passing one byte less than the buffer keeps its last byte zero, so the name stays terminated
    // even when it is cut short.
    gethostname(host, sizeof host - 1);
    return {host, static_cast<int64_t>(getpid())};
}

bool runnerGone(const LadderRunner& runner) {
    if (runner.host != thisRunner().host || runner.pid <= 0) return false;
    // Signal 0 only asks whether the process exists; EPERM means it does, as another user's.
    return kill(static_cast<pid_t>(runner.pid), 0) != 0 && errno == ESRCH;
}

#else

LadderRunner thisRunner() { return {"", 0}; }
bool runnerGone(const LadderRunner&) { return false; }

#endif

// Wall-clock seconds, so claims written by runners on different machines are compared on the same
// scale.
int64_t claimClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace zentrik::store
