#pragma once
// The event log beside the arena: a choice of unit, a switch for the routine
// moves, turns and scans, and the list itself, which keeps up with the click
// shown. A click on an entry asks for that entry's click.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QListView;

namespace zentq3d {

class EventLogModel;
class ScriptModel;

class EventLog : public QWidget {
    Q_OBJECT

public:
    explicit EventLog(QWidget* parent = nullptr);

    void setModel(const ScriptModel* model);
    // Brings the entries of `step` into sight.
    void showStep(int step);
    // Narrows the log to one unit (0-9), or -1 for all.
    void filterUnit(int unit);

    QListView* list() const { return list_; }
    QComboBox* unitChoice() const { return units_; }
    QCheckBox* routineSwitch() const { return routine_; }
    EventLogModel* entries() const { return entries_; }

signals:
    void seekRequested(int step);

private:
    EventLogModel* entries_;
    QComboBox* units_;
    QCheckBox* routine_;
    QListView* list_;
    int step_ = 0;
};

}  // namespace zentq3d
