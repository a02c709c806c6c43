/*
 * Checks on the calling thread that the ladder can be played, with stderr captured for the
 * message. It then plays on a QThread that reports progress and, at the end, finished. finished is
 * emitted on the worker thread but reaches this object through Qt's queued delivery; the handler
 * there joins and deletes the thread. stop only raises a flag that the run checks.
 */
#include "ladder/ladder_runner.h"

#include <QThread>
#include <memory>

#include "ladder/captured_errors.h"
#include "ladder_run.h"

namespace zentrik::gui {

LadderRunner::LadderRunner(QObject* parent) : QObject(parent) {
    // The thread is gone once its last word has reached the screen.
    connect(this, &LadderRunner::finished, this, [this] {
        if (!thread_) return;
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
    });
}

LadderRunner::~LadderRunner() {
    if (!thread_) return;
    // Only raises the flag; wait then blocks until the run notices it and the thread ends.
    stop();
    thread_->wait();
    delete thread_;
}

std::optional<QString> LadderRunner::start(const std::filesystem::path& ladder, std::optional<int> games, int jobs) {
    if (thread_) return QString("The ladder is already playing.");
    std::shared_ptr<store::LadderStore> store;
    std::shared_ptr<cli::PlayedGames> played;
    {
        // Capture is limited to this block, so nothing the worker thread writes to stderr later is
        // kept.
        CapturedErrors errors;
        try {
            store = std::make_shared<store::LadderStore>(store::LadderStore::open(ladder));
            int status = 0;
            // The status is not consulted; a null result is the failure signal, with its
            // explanation left on stderr.
            played = cli::ladderGames(*store, status);
        } catch (const store::StoreError& e) {
            return QString::fromStdString(e.what());
        }
        if (!played) return QString::fromStdString(errors.text());
        int current = 0;
        for (const store::LadderProgram& p : store->programs()) current += p.current ? 1 : 0;
        // Refused only when there are too few current programs and no pending games either.
        if (current < store->setup().group && store->pendingGames().empty())
            return QString("The ladder needs at least %1 programs to play.").arg(store->setup().group);
    }
    // Cleared so that a stop from an earlier run does not end this one at once.
    stop_ = false;
    // The shared pointers are copied into the thread's function, keeping the store and games alive
    // for the whole run.
    thread_ = QThread::create([this, store, played, games, jobs] {
        cli::LadderRunResult result;
        QString problem;
        try {
            result = cli::playLadder(*store, *played,
                                     {games, jobs, [this](int done, int total) { emit progressed(done, total); }, &stop_});
            if (result.outcome == StartOutcome::Refused)
                problem = "The battle cannot start: start ammo, maximum damage and start fuel must all be above 0.";
            else if (result.outcome != StartOutcome::Completed)
                problem = "A game of the ladder could not be played; its message is on the terminal.";
        } catch (const std::exception& e) {
            problem = QString::fromStdString(e.what());
        }
        emit finished(result.played, result.stopped, problem);
    });
    thread_->start();
    return std::nullopt;
}

void LadderRunner::stop() { stop_ = true; }

}  // namespace zentrik::gui
