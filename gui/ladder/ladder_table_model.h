#pragma once
// The ladder's table as the Ladder screen shows it: one row per listed
// program, the highest rating first, with the same columns and figures as
// `zentrik-cli ladder table`; each column heading's tooltip is that column's
// one-line explanation from the command's help.

#include <QAbstractTableModel>
#include <vector>

#include "runs/ladder_standings.h"

namespace zentrik::gui {

class LadderTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setStandings(std::vector<StandingsEntry> entries, Standings standings);
    const Standings& standings() const { return standings_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<StandingsEntry> entries_;
    Standings standings_;
};

}  // namespace zentrik::gui
