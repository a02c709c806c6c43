#pragma once
// The engine's window on the desktop: events are served with Qt's event
// loop, questions go to the game's dialogs, drawing to the 2D battle view,
// sounds to the effect players, progress to the 3D battle window, and the
// viewer is started as a program of its own beside the game.

#include <QRect>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>

#include "battle/standing_pictures.h"
#include "core/host.h"

class QAbstractButton;
class QWidget;

namespace zentrik {
class Battle;
}

namespace zentrik::gui {

class BattleView;
class BattleWindow3D;
class Dialogs;
class EffectPlayers;

inline constexpr const char* kViewerProgram = "zentq3d";

// Starts the viewer on `script`, in the program directory, without a shell
// and without waiting: the viewer of an installed game beside its executable,
// otherwise the one in the program directory. A missing viewer is silent.
// False when it did not start.
bool startViewerProgram(const std::filesystem::path& home, const std::string& script);

class QtHost : public Host {
public:
    explicit QtHost(std::filesystem::path home) : home_(std::move(home)) {}

    // What the host talks to; set once the windows exist.
    // A battle begins (or the host is handed another): nothing stands on its arena yet.
    void setBattle(const Battle* battle) {
        battle_ = battle;
        standing_.clear();
    }
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
    Dialogs* dialogs() const { return dialogs_; }
    void setView(BattleView* view) { view_ = view; }
    void setEffects(EffectPlayers* effects) { effects_ = effects; }
    void setWindows(QWidget* main, BattleWindow3D* window3d) {
        main_ = main;
        window3d_ = window3d;
    }
    void setSpeed(std::function<int()> speed) { speed_ = std::move(speed); }
    void setSummaryButton(QAbstractButton* button) { summaryButton_ = button; }
    // Rewrites the window titles the battle sets (empty: shown as they are).
    void setTitleFilter(std::function<QString(const QString&)> filter) { titleFilter_ = std::move(filter); }

    void showMessage(const std::string& text) override;
    bool askYesNo(const std::string& question) override;
    std::optional<std::string> askLine(const std::string& prompt) override;
    void paint(int picId, int px, int py, int pw, int ph) override;
    void erase(int x, int y, int w, int h) override;
    void playSound(int n) override;
    void loadDeathSound() override;
    void beep() override;
    // Kept until showTitle().
    void setTitle(const std::string& title) override;
    void setProgress(const std::string& text) override;
    void setSummaryCaption(const std::string& caption) override;
    void startViewer(const std::string& scriptPath) override;
    int speed() override { return speed_ ? speed_() : 0; }

    // Shows the window title the battle set last. A battle sets one every
    // click (and one every line while it reads its programs); the window
    // shows the latest whenever the battle hands control back to the event
    // loop, as it shows the picture.
    void showTitle();

    // While the arena is built the picture numbers mean terrain.
    bool buildingArena() const;

private:
    // A unit drawn half-way between two cells while it moves: gone as soon as
    // something else is drawn, since the unit is then drawn in its new cell.
    void clearCrawl();

    std::filesystem::path home_;
    std::optional<QRect> crawl_;
    StandingPictures standing_;
    const Battle* battle_ = nullptr;
    Dialogs* dialogs_ = nullptr;
    BattleView* view_ = nullptr;
    EffectPlayers* effects_ = nullptr;
    QWidget* main_ = nullptr;
    BattleWindow3D* window3d_ = nullptr;
    QAbstractButton* summaryButton_ = nullptr;
    std::function<int()> speed_;
    std::function<QString(const QString&)> titleFilter_;
    std::optional<QString> title_;  // set by the battle, not yet shown
};

}  // namespace zentrik::gui
