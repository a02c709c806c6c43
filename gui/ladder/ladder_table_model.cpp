/*
 * Feeds the ladder table view from one `Standings` value and its list of `StandingsEntry`, which
 * `setStandings` always replaces together. Row n is `standings_.rows[n]` in its order, and that
 * row's `program` field is a position in `entries_`, which gives the program's name. Each column's
 * text comes from one function in `kCells`, and headings and tooltips come from
 * `standingsColumns()`, which must have at least as many items as `kCells`.
 */
#include "ladder/ladder_table_model.h"

#include <QBrush>
#include <QColor>

namespace zentrik::gui {

namespace {

// One decimal place: 0.4567 becomes "45.7%".
QString percent(double fraction) { return QString::number(100.0 * fraction, 'f', 1) + "%"; }

// One cell of a row: the figures of `zentrik-cli ladder table`, column by column.
using Cell = QString (*)(int rank, const QString& name, const StandingsRow& r);
// The order of these functions is the column order, and their count is `columnCount()`.
constexpr Cell kCells[] = {
    [](int rank, const QString&, const StandingsRow&) { return QString::number(rank); },
    [](int, const QString& name, const StandingsRow&) { return name; },
    [](int, const QString&, const StandingsRow& r) { return QString::number(r.rating.mu, 'f', 2); },
    [](int, const QString&, const StandingsRow& r) { return QString::number(r.uncertainty, 'f', 2); },
    [](int, const QString&, const StandingsRow& r) { return QString::number(r.record.battles); },
    [](int, const QString&, const StandingsRow& r) { return QString::number(r.record.wins); },
    [](int, const QString&, const StandingsRow& r) { return QString::number(r.record.draws); },
    [](int, const QString&, const StandingsRow& r) { return QString::number(r.record.losses); },
    [](int, const QString&, const StandingsRow& r) { return percent(r.record.winRate()); },
    [](int, const QString&, const StandingsRow& r) {
        // The row's win-rate interval, for example "[38.2%, 61.0%]".
        return QString("[%1, %2]").arg(percent(r.winRate.low), percent(r.winRate.high));
    },
    [](int, const QString&, const StandingsRow& r) { return QString::number(r.opponentsMet); },
    [](int, const QString&, const StandingsRow& r) { return QString(r.stable ? "yes" : "no"); },
};

}  // namespace

void LadderTableModel::setStandings(std::vector<StandingsEntry> entries, Standings standings) {
    // A full reset because the rows may be different programs in a different order; attached views
    // re-read everything.
    beginResetModel();
    entries_ = std::move(entries);
    standings_ = std::move(standings);
    endResetModel();
}

int LadderTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: an index with a parent has no rows under it.
    return parent.isValid() ? 0 : static_cast<int>(standings_.rows.size());
}

int LadderTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(std::size(kCells));
}

QVariant LadderTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // `index.row()` is below `rows.size()` because `rowCount` gave the view that bound.
    const StandingsRow& r = standings_.rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        // `r.program` is used as a position in `entries_`, so every row's value must lie inside
        // it.
        const QString name = QString::fromStdString(entries_[static_cast<std::size_t>(r.program)].name);
        // The rank is 1-based: row 0 shows "1".
        return kCells[index.column()](index.row() + 1, name, r);
    }
    // Only the name column is left-aligned; every figure is right-aligned so digits line up.
    if (role == Qt::TextAlignmentRole)
        return index.column() == 1 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // A program whose place is not settled yet is shown dimmed.
    if (role == Qt::ForegroundRole && !r.stable) return QBrush(QColor(150, 160, 170));
    // Any other role, or the colour role for a stable row, falls back to the view's defaults.
    return {};
}

QVariant LadderTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header has text, and only for sections that have a cell function.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const ColumnHelp& help = standingsColumns()[static_cast<std::size_t>(section)];
    // The heading and its meaning are passed as a pointer and a length, so no trailing zero is
    // needed.
    if (role == Qt::DisplayRole) return QString::fromUtf8(help.column.data(), static_cast<int>(help.column.size()));
    if (role == Qt::ToolTipRole) return QString::fromUtf8(help.meaning.data(), static_cast<int>(help.meaning.size()));
    return {};
}

}  // namespace zentrik::gui
