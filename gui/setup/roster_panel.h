#pragma once
// The battle roster on the setup screen: ten slots, each with its light
// (unlit when empty, lit when filled, the marker over the marked slot), its
// label ("NN name"), the army slider 1-5 and the emblem of its army.
// Clicking a light or a label marks that slot.

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QSlider;

namespace zentrik {
struct Roster;
}

namespace zentrik::gui {

class Pictures;

class RosterPanel : public QWidget {
    Q_OBJECT
public:
    RosterPanel(const Pictures& pictures, Roster& roster, QWidget* parent = nullptr);

    // Shows the roster: lights, labels, army sliders and emblems.
    void refresh();
    QString slotLabel(int slot) const;
    // "unlit", "lit" or "marked".
    QString lightState(int slot) const;
    QSlider* armySlider(int slot) const { return rows_[static_cast<std::size_t>(slot)].army; }
    QPushButton* lightButton(int slot) const { return rows_[static_cast<std::size_t>(slot)].light; }
    QPushButton* labelButton(int slot) const { return rows_[static_cast<std::size_t>(slot)].label; }
    // The army whose emblem slot `slot` shows.
    int emblemShown(int slot) const;

signals:
    // A light or a label was clicked: unit slot + 1 is to be marked.
    void markRequested(int unitNumber);
    // A slot's army slider moved.
    void armyChanged(int slot, int army);
    // Delete on a slot's controls (0-based slot).
    void removeRequested(int slot);

private:
    struct Row {
        QPushButton* light;
        QPushButton* label;
        QSlider* army;
        QLabel* emblem;
        int emblemArmy;
    };
    void showEmblem(Row& row, int army);

    const Pictures& pictures_;
    Roster& roster_;
    std::array<Row, 10> rows_{};
};

// Takes the program out of `slot` (0-based); the later programs move up one
// slot each, and the armies stay with their slots. An empty slot is left be.
void removeFromRoster(Roster& roster, int slot);

}  // namespace zentrik::gui
