#pragma once
// The main window: borderless, filling the screen, with the background
// picture, its own minimise, maximise and close buttons, and one screen at a
// time (title, battle setup, battle, summary, player's guide, replay
// recorder, debug output, ladder). It runs the start-up sequence, the navigation
// between the screens and the orderly end of the program, also in the
// middle of a battle.

#include <QPixmap>
#include <QWidget>
#include <filesystem>
#include <memory>

class QLabel;
class QStackedWidget;

namespace zentrik::gui {

class Announcer;
class BattleController;
class BattleNews;
class BattleScreen;
class BattleWindow3D;
class Dialogs;
class EditorFrame;
class EffectPlayers;
class GameSession;
class GuideScreen;
class ImageButton;
class LadderScreen;
class MusicPlayer;
class Pictures;
class QtHost;
class RecorderScreen;
class SetupScreen;
class SummaryScreen;
class TextScreen;
class TitleScreen;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    enum class Screen { Title, Setup, Battle, Summary, Guide, Recorder, Debug, Ladder };

    explicit MainWindow(std::filesystem::path home, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The dialogs the game asks through (message boxes by default).
    void setDialogs(Dialogs* dialogs);
    // The start-up sequence; false when a start-up file is missing (the
    // error has been reported and the program is to end).
    bool startUp();

    Screen currentScreen() const;
    GameSession& session() const { return *session_; }
    TitleScreen* titleScreen() const { return title_; }
    SetupScreen* setupScreen() const { return setup_; }
    BattleScreen* battleScreen() const { return battle_; }
    SummaryScreen* summaryScreen() const { return summary_; }
    GuideScreen* guideScreen() const { return guide_; }
    RecorderScreen* recorderScreen() const { return recorder_; }
    TextScreen* debugScreen() const { return debug_; }
    LadderScreen* ladderScreen() const { return ladder_; }
    BattleController* battleController() const { return controller_; }
    BattleWindow3D* battleWindow3D() const { return window3d_; }
    EffectPlayers* effects() const { return effects_; }
    MusicPlayer* music() const { return music_; }
    EditorFrame* editorFrame() const { return editor_; }
    ImageButton* windowButton(const QString& name) const;
    bool ending() const { return ending_; }
    // What is told to assistive technology while nothing moves the focus.
    Announcer* announcer() const { return announcer_; }
    BattleNews* battleNews() const { return news_; }

    // The screens' commands, as the player gives them.
    void openSetup();
    void backToTitle();
    void launchEditor();
    void showSummary();
    void openGuide();
    void openRecorder();
    void openDebug();
    void openLadder();
    void startBattle();
    // Plays the battle of a battle card again in 2D and stands still at the
    // end of click `click` (0: before its first statement) with the debugger
    // shown; a card that cannot be played says why and nothing is played.
    bool debugFromCard(const std::filesystem::path& card, int click);
    void loadScenario();
    void saveScenario();
    void runTournament();

signals:
    // Every window is closed: the program ends.
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void show(Screen screen);
    void closeOverlay();
    void placeScreens();
    void finishProgramEnd();
    void printText(const QString& headingStart, const TextScreen& screen);
    void refreshRecordings();
    void describeRecording(const QString& recording);
    void saveRecording();
    void replayRecording(const QString& recording);
    void debugRecording(const QString& recording);
    void exportRecording(const QString& recording);
    void deleteRecording();
    void sound(int number);

    std::filesystem::path home_;
    std::unique_ptr<Pictures> pictures_;
    std::unique_ptr<QtHost> host_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<Dialogs> ownDialogs_;
    Dialogs* dialogs_;
    EffectPlayers* effects_;
    MusicPlayer* music_;
    QPixmap background_;
    QLabel* caption_;
    QWidget* windowButtons_;
    QStackedWidget* pages_;
    TitleScreen* title_;
    SetupScreen* setup_;
    BattleScreen* battle_;
    SummaryScreen* summary_;
    GuideScreen* guide_;
    RecorderScreen* recorder_;
    TextScreen* debug_;
    LadderScreen* ladder_;
    BattleWindow3D* window3d_;
    BattleController* controller_;
    Announcer* announcer_;
    BattleNews* news_;
    EditorFrame* editor_ = nullptr;
    Screen beneathOverlay_ = Screen::Setup;
    double scale_ = 0;
    bool editorFromTitle_ = false;  // editbutton
    bool ending_ = false;           // upondeath
    bool ended_ = false;
};

}  // namespace zentrik::gui
