#pragma once
// The follow camera: a close view that keeps one unit in its middle,
// copied from the battle picture, with a button for each unit present.
// Its caption reads "Receiving Transmission..." while it follows a unit in
// battle.

#include <QImage>
#include <QWidget>

class QLabel;
class QHBoxLayout;
class QPushButton;

namespace zentrik::gui {

class BattleView;

class FollowView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 19, kRows = 21;  // the region shown, in cells

    explicit FollowView(const BattleView& view, QWidget* parent = nullptr);

    // The units present (1..count) get their buttons; `followed` is the unit in the middle.
    void open(int unitCount, int followed);
    // Copies the region around arena pixel (x, y) of the followed unit; `inBattle` false shows that it is lost.
    void follow(int x, int y, bool inBattle);
    int followed() const { return followed_; }
    QString caption() const;

signals:
    void unitChosen(int unit);

private:
    const BattleView& view_;
    QLabel* caption_;
    QHBoxLayout* buttons_;
    QWidget* screen_;
    QImage region_;
    int followed_ = 1;
    bool lost_ = false;
};

}  // namespace zentrik::gui
