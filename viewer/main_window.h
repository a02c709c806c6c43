#pragma once
// The viewer's window: the arena in the middle, the controls of the replay
// under it (play, pause, speed, a click at a time either way, the timeline,
// the next event of the picked unit, top-down view, following), the units and
// the event log beside it, and what became of the script in the status bar.
// A script with its battle card beside it can be handed to the desktop game
// to debug from the click on show.

#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "arena_pictures.h"
#include "debug_launch.h"
#include "frame_counter.h"
#include "scene_builder.h"
#include "script_model.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace zentq3d {

class ArenaView;
class EventLog;
class PanelPacer;
class Playback;
class Timeline;
class UnitPanel;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // `useOpenGl` false draws with the painter view whatever the platform offers.
    explicit MainWindow(bool useOpenGl, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Loads a script or recording; false (with the reason in the status bar) when there is nothing to play.
    bool openFile(const QString& path);
    const ScriptModel& model() const { return model_; }

    Playback* playback() const { return playback_; }
    ArenaView* arenaView() const { return view_.get(); }
    Timeline* timeline() const { return timeline_; }
    UnitPanel* unitPanel() const { return units_; }
    EventLog* eventLog() const { return log_; }
    QComboBox* speedChoice() const { return speed_; }
    QString statusText() const;
    // The click under the arena, as the player reads it.
    QString clickShown() const;
    // F2: the battle at the click shown, in words, in the status line and as
    // the arena's accessible description; empty before a script is open.
    QString describeBattle();

    // Picks a unit (0-9, -1 none) for following and the next-event button.
    void selectUnit(int unit);
    void setTopDown(bool on);
    void setFollowing(bool on);
    void setSpeed(double clicksPerSecond);
    // Prints on stderr the frames drawn each second while playing.
    void reportFrameRate(bool on, bool passTimes = false);
    // As the game starts the viewer: maximised, in front and with the focus.
    void showAsStarted();
    // The window as the player sees it, the arena included; or the arena alone.
    QImage picture(bool arenaOnly);

    // "Debug from click N": enabled while the open script has its card beside it.
    QAction* debugFromClickAction() const { return debugAction_; }
    // The click "Debug from click N" hands to the game: the one on show.
    int clickOnShow() const;
    // Where the desktop game is and how it is started (by default the
    // viewer's own folder, and a process of its own).
    using GameStarter = std::function<bool(const GameLaunch&)>;
    void setGame(const QString& directory, GameStarter start);

public slots:
    void nextEvent();
    void openDialog();
    void debugFromClick();

private:
    void buildControls(QHBoxLayout* row);
    void buildMenus();
    void onStepChanged(int step);
    // The tables and the timeline, for the click shown.
    void showPanels();
    void showMoment();
    void say(const QString& text);
    void showDebugAction();

    ScriptModel model_;
    ArenaPictures pictures_;
    std::optional<BattleState> before_, after_;
    std::unique_ptr<ArenaView> view_;
    Playback* playback_;
    Timeline* timeline_;
    UnitPanel* units_;
    EventLog* log_;
    PanelPacer* panels_;
    QComboBox* speed_ = nullptr;
    QLabel* clickLabel_ = nullptr;
    QToolButton* playButton_ = nullptr;
    QToolButton* topButton_ = nullptr;
    QToolButton* followButton_ = nullptr;
    QLabel* status_ = nullptr;
    QAction* debugAction_ = nullptr;
    std::optional<QString> card_;  // beside the open script
    int selected_ = -1;
    bool labels_ = true;
    bool reportFps_ = false;
    QElapsedTimer clock_;
    FrameCounter frames_;
    QString gameDirectory_;
    GameStarter startGame_;
};

}  // namespace zentq3d
