#pragma once
// The Ladder screen: a standing competition kept in one ladder file, the same
// file `zentrik-cli ladder` works on. The player makes a new ladder for the
// game's program directory or opens one, adds program files, and plays games
// (a number of them, or until every program is stable) while the table and
// each program's rating line fill in; the run goes on beside the game and can
// be stopped at any time, losing only the games being played.

#include <QString>
#include <filesystem>
#include <optional>

#include "widgets/screen_panel.h"

class QLabel;
class QProgressBar;
class QSpinBox;
class QTableView;
class QTimer;

namespace zentrik::gui {

class ImageButton;
class LadderRunner;
class LadderTableModel;
class Pictures;
class RatingPlot;

class LadderScreen : public ScreenPanel {
    Q_OBJECT
public:
    LadderScreen(const Pictures& pictures, std::filesystem::path home, QWidget* parent = nullptr);
    ~LadderScreen() override;

    // The player's commands; each gives false and shows why when it cannot be done.
    bool createLadder(const QString& path);  // for the game's program directory, its start map, pairs
    bool openLadder(const QString& path);
    bool addPrograms(const QStringList& files);
    bool startRun();
    void stopRun();

    // Reads the table and the rating lines from the ladder file again.
    void refresh();

    bool running() const;
    QString ladderPath() const { return path_; }
    QString statusText() const;
    LadderTableModel* tableModel() const { return model_; }
    QTableView* table() const { return table_; }
    RatingPlot* plot() const { return plot_; }
    QProgressBar* progress() const { return progress_; }
    // Games a run plays; 0 means until every program is stable.
    QSpinBox* gamesField() const { return games_; }
    ImageButton* newButton() const { return new_; }
    ImageButton* openButton() const { return open_; }
    ImageButton* addButton() const { return add_; }
    ImageButton* runButton() const { return run_; }
    ImageButton* backButton() const { return back_; }

signals:
    void backRequested();
    // A run ended (its games played, the ladder stable, stopped or failed).
    void runEnded();

private:
    void showProblem(const QString& text);
    void showRunEnd(int played, bool stopped, const QString& problem);
    void updateCommands();

    std::filesystem::path home_;
    QString path_;
    LadderRunner* runner_;
    LadderTableModel* model_;
    QTableView* table_;
    RatingPlot* plot_;
    QLabel* file_;
    QLabel* status_;
    QProgressBar* progress_;
    QSpinBox* games_;
    QTimer* refreshTimer_;
    ImageButton *new_, *open_, *add_, *run_, *back_;
};

}  // namespace zentrik::gui
