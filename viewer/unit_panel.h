#pragma once
// The units of the battle in a table: name in the army's colour, score,
// damage, fuel, ammo, burn and heat as they stand at the click shown, and
// what each is up to. Picking a row picks the unit the camera follows and
// the "next event" button looks for.

#include <QTableWidget>

namespace zentq3d {

class BattleState;
class ScriptModel;

class UnitPanel : public QTableWidget {
    Q_OBJECT

public:
    explicit UnitPanel(QWidget* parent = nullptr);

    void setModel(const ScriptModel* model);
    void showState(const BattleState& state);
    // The unit (0-9) picked, -1 when none.
    int selectedUnit() const;
    void selectUnit(int unit);
    // The row of a unit, -1 when it is not in the battle.
    int rowOf(int unit) const;

signals:
    void unitSelected(int unit);

private:
    std::vector<int> units_;  // the unit of each row
};

}  // namespace zentq3d
