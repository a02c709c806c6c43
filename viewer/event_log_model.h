#pragma once
// The event log of a replay as a list for a view: one line per entry,
// "Click 12  02 sniper fires its weapon facing east", in the unit's army
// colour, narrowed to one unit and, unless asked for, without the moves,
// turns and scans that fill every click.

#include <QAbstractListModel>
#include <vector>

namespace zentq3d {

class ScriptModel;

class EventLogModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int StepRole = Qt::UserRole;
    static constexpr int UnitRole = Qt::UserRole + 1;

    explicit EventLogModel(QObject* parent = nullptr);

    void setModel(const ScriptModel* model);
    // -1 for every unit.
    void setUnitFilter(int unit);
    void setShowRoutine(bool show);
    int unitFilter() const { return unit_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The last row at or before `step`, or the first row when none is; -1 when the list is empty.
    int rowAtStep(int step) const;

private:
    void refilter();

    const ScriptModel* model_ = nullptr;
    std::vector<std::size_t> rows_;  // entries of the log shown
    int unit_ = -1;
    bool routine_ = false;
};

}  // namespace zentq3d
