#include "interrupt_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <string>

#include "util/file_replace.h"

namespace zentrik::cli {

namespace {

// As many temporary names per directory as battles of one run may write there at once.
constexpr int kNamesPerDirectory = 64;

// Built before the handler is installed and never changed after: the handler
// only reads them (a signal handler may not allocate).
std::vector<std::string>& temporaryNames() {
    static std::vector<std::string> names;
    return names;
}

void onInterrupt(int number) {
    for (const std::string& name : temporaryNames()) ::unlink(name.c_str());
    ::signal(number, SIG_DFL);
    ::raise(number);
}

}  // namespace

void removeTemporaryFilesOnInterrupt(const std::vector<std::filesystem::path>& directories) {
    std::vector<std::string>& names = temporaryNames();
    if (!names.empty()) return;
    for (const std::filesystem::path& directory : directories)
        for (int attempt = 0; attempt < kNamesPerDirectory; ++attempt)
            names.push_back(temporaryReplacementName(directory, attempt).string());
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGINT, SIGTERM}) ::sigaction(number, &action, nullptr);
}

}  // namespace zentrik::cli
