#pragma once
// The watch list: a tank's reading in folding sections, every value that
// changed since the battle last stood still picked out in amber, so a step
// shows at a glance what it did.

#include <QTreeWidget>
#include <set>

#include "debugger/unit_reading.h"

namespace zentrik::gui {

class WatchList : public QTreeWidget {
    Q_OBJECT
public:
    explicit WatchList(QWidget* parent = nullptr);

    // Shows `now`, marking the values that differ from `before` (the same
    // tank at the last stop; nothing marked without one), under `note` when
    // one is given.
    void showReading(const UnitReading& now, const UnitReading* before, const QString& note = {});
    // A note in place of the values (a guarded program, no battle).
    void showNote(const QString& note);

    // The note over the list, if there is one.
    QString note() const;
    QString value(const QString& section, const QString& name) const;
    bool changed(const QString& section, const QString& name) const;
    bool shows(const QString& section, const QString& name) const;

signals:
    // A row was double-clicked: the player wants it among the watches.
    void watchWanted(const QString& word);

private:
    void addNote(const QString& note);
    const QTreeWidgetItem* item(const QString& section, const QString& name) const;

    std::set<QString> folded_;  // sections the player has folded
};

}  // namespace zentrik::gui
