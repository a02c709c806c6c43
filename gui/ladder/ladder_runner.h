#pragma once
// A ladder run of the Ladder screen: the games are played on a thread of
// their own, exactly as `zentrik-cli ladder run` plays them, so the game
// stays responsive; a stop ends the run as the next game is stored and drops
// the games still being played, as a killed run would.

#include <QObject>
#include <QString>
#include <atomic>
#include <filesystem>
#include <optional>

class QThread;

namespace zentrik::gui {

class LadderRunner : public QObject {
    Q_OBJECT
public:
    explicit LadderRunner(QObject* parent = nullptr);
    ~LadderRunner() override;  // stops a run and waits for it

    // Starts playing `games` games (none: until every program is stable) on
    // `jobs` threads. Gives what is wrong instead when the ladder cannot be
    // played (its game files changed, too few programs) or a run is going on.
    std::optional<QString> start(const std::filesystem::path& ladder, std::optional<int> games, int jobs);
    void stop();
    bool running() const { return thread_ != nullptr; }

signals:
    // Games played so far by this run, out of the total it is heading for.
    void progressed(int done, int total);
    // The run ended: `problem` is empty when it ended as it should (its
    // games played, the ladder stable, or stopped).
    void finished(int played, bool stopped, const QString& problem);

private:
    std::atomic<bool> stop_{false};
    QThread* thread_ = nullptr;
};

}  // namespace zentrik::gui
