#pragma once
// The battle screen: the 2D battle picture (hidden in the 3D mode) and the
// controls beside it: cancel, sound, music, names, statistics and follow
// camera buttons, the speed control, the click count, the debug panel of
// the marked unit, the statistics display and the summary button. Under the
// 2D arena the debugger panel folds out on demand.

#include <QPushButton>
#include <QWidget>
#include <array>

class QLabel;
class QPlainTextEdit;
class QSlider;
class QSplitter;
class QStackedWidget;

namespace zentrik {
struct DebugPanel;
}

namespace zentrik::gui {

class BattleView;
class DebuggerPanel;
class ElidedLabel;
class FittedLabel;
class FollowView;
class Pictures;

// A push button whose caption wraps onto more lines when it is narrow.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrappingButton(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class BattleScreen : public QWidget {
    Q_OBJECT
public:
    BattleScreen(const Pictures& pictures, QWidget* parent = nullptr);

    BattleView* view() const { return view_; }
    FollowView* followView() const { return follow_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* soundButton() const { return sound_; }
    QPushButton* musicButton() const { return music_; }
    QPushButton* namesButton() const { return names_; }
    QPushButton* statisticsButton() const { return stats_; }
    QPushButton* followButton() const { return followButton_; }
    QPushButton* summaryButton() const { return summary_; }
    QPushButton* debuggerButton() const { return debuggerButton_; }
    DebuggerPanel* debugger() const { return debugger_; }
    QSlider* speedControl() const { return speed_; }

    // A battle begins: the picture is shown in 2D and the 2D-only buttons follow it.
    void prepare(bool mode3D);
    void setCaption(const QString& text);
    QString caption() const;
    void setClickLabel(const QString& text);
    QString clickLabel() const;
    void showDebugPanel(bool visible);
    bool debugPanelShown() const;
    void setDebugPanel(const DebugPanel& panel);
    QString debugValue(const QString& title) const;
    // What the panel draws of it: cut with an ellipsis where it does not fit.
    QString debugValueShown(const QString& title) const;
    QWidget* sidePanel() const { return side_; }
    void showStatistics(bool visible);
    bool statisticsShown() const;
    void setStatistics(const QString& text);
    void showFollowView(bool visible);
    void showDebugger(bool visible);
    bool debuggerShown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeStatistics();
    const ElidedLabel* debugLabel(const QString& title) const;

    BattleView* view_;
    QStackedWidget* arena_;
    FollowView* follow_;
    QWidget* side_;
    ElidedLabel* caption_;
    FittedLabel* clickLabel_;
    QPushButton *cancel_, *sound_, *music_, *names_, *stats_, *followButton_, *debuggerButton_, *summary_;
    DebuggerPanel* debugger_;
    QSplitter* arenaAndDebugger_;
    bool debuggerShownOnce_ = false;
    QSlider* speed_;
    QWidget* debugPanel_;
    std::array<ElidedLabel*, 5> debugValues_{};
    QPlainTextEdit* statistics_;
};

}  // namespace zentrik::gui
