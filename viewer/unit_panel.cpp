/*
 * Lists the units taking part in a battle, one row each, and keeps their figures and state
 * current. setModel picks the rows from the state at click 0 and fills units_, which maps each row
 * to a unit id; showState then rewrites those rows' cells for any later state. selectedUnit, rowOf
 * and selectUnit translate between rows and unit ids, and selecting a row, by hand or through
 * selectUnit, emits unitSelected.
 */
#include "unit_panel.h"

#include <QHeaderView>

#include "palette.h"
#include "script_model.h"

namespace zentq3d {

namespace {

// The order must match the header labels and the order of figures in showState's values array,
// which is indexed by column minus Score.
enum Column { Name, Score, Damage, Fuel, Ammo, Burn, Heat, Doing, ColumnCount };

QString doing(const UnitState& u, int click) {
    // A dead unit shows only how it died; a live one lists everything that applies, joined by
    // commas, or nothing at all.
    if (!u.alive) return u.selfDestructed ? UnitPanel::tr("self destructed") : UnitPanel::tr("destroyed");
    QStringList what;
    if (u.queen) what << UnitPanel::tr("Hive Commander");
    if (u.shutDown(click)) what << UnitPanel::tr("cooling off");
    if (u.shield) what << UnitPanel::tr("shield");
    if (u.cloaked) what << UnitPanel::tr("cloaked");
    if (u.missile.flying) what << UnitPanel::tr("missile");
    if (u.grenade.flying) what << UnitPanel::tr("grenade");
    return what.join(", ");
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    // Without the editable flag the cells can be selected but not changed.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

UnitPanel::UnitPanel(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(ColumnCount);
    setHorizontalHeaderLabels({tr("Unit"), tr("Score"), tr("Damage"), tr("Fuel"), tr("Ammo"), tr("Burn"), tr("Heat"),
                               tr("Doing")});
    verticalHeader()->hide();
    setAccessibleName(tr("Units"));
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->setDefaultSectionSize(24);
    // Fires also when the selection is cleared, and then sends -1.
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] { emit unitSelected(selectedUnit()); });
}

void UnitPanel::setModel(const ScriptModel* model) {
    units_.clear();
    clearContents();
    setRowCount(0);
    // Clearing comes first, so a missing or unplayable model leaves an empty table.
    if (!model || !model->playable()) return;
    const BattleState start = model->stateAt(0);
    for (int id = 0; id < kUnits; ++id)
        if (start.unit(id).inBattle) units_.push_back(id);
    setRowCount(static_cast<int>(units_.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const int id = units_[static_cast<std::size_t>(row)];
        QTableWidgetItem* name = cell(QString::fromStdString(model->names()[static_cast<std::size_t>(id)]),
                                      Qt::AlignLeft | Qt::AlignVCenter);
        name->setData(Qt::DecorationRole, armyEmblem(model->header().armies[static_cast<std::size_t>(id)]));
        name->setToolTip(tr("Army %1").arg(model->header().armies[static_cast<std::size_t>(id)]));
        setItem(row, Name, name);
        // Every column gets an item here because showState sets text on them without checking for
        // null.
        for (int c = Score; c < ColumnCount; ++c) setItem(row, c, cell(QString(), c == Doing ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter));
    }
    showState(start);
    // Every figure whole, and room beside them for the longest single state.
    resizeColumnsToContents();
    int figures = 0;
    for (int c = Name; c < Doing; ++c) figures += columnWidth(c);
    // The Doing column is left out of the sum and given instead the width of the text shown for a
    // self-destructed unit, plus 24 pixels of padding.
    setMinimumWidth(figures + fontMetrics().horizontalAdvance(tr("self destructed")) + 24 + 2 * frameWidth());
    // Every unit in sight without scrolling.
    setMinimumHeight(horizontalHeader()->sizeHint().height() + rowCount() * verticalHeader()->defaultSectionSize() +
                     2 * frameWidth() + 2);
}

void UnitPanel::showState(const BattleState& state) {
    for (int row = 0; row < rowCount(); ++row) {
        const UnitState& u = state.unit(units_[static_cast<std::size_t>(row)]);
        const Figures& f = u.figures;
        const long values[] = {f.score, f.damage, f.fuel, f.ammo, f.burn, f.heat};
        for (int c = Score; c <= Heat; ++c)
            item(row, c)->setText(u.figuresKnown ? QString::number(values[c - Score]) : QStringLiteral("–"));
        const QString what = doing(u, state.click());
        item(row, Doing)->setText(what);
        // The tooltip gives the whole text when the stretched column cuts it short.
        item(row, Doing)->setToolTip(what);
        QFont font = item(row, Name)->font();
        font.setStrikeOut(!u.alive);
        item(row, Name)->setFont(font);
        item(row, Name)->setForeground(u.alive ? QColor(232, 244, 252) : QColor(110, 122, 134));
    }
}

int UnitPanel::selectedUnit() const {
    const QList<QTableWidgetItem*> picked = selectedItems();
    if (picked.isEmpty()) return -1;
    // With single row selection, the first picked item's row names the unit.
    return units_[static_cast<std::size_t>(picked.front()->row())];
}

int UnitPanel::rowOf(int unit) const {
    const auto it = std::find(units_.begin(), units_.end(), unit);
    return it == units_.end() ? -1 : static_cast<int>(it - units_.begin());
}

void UnitPanel::selectUnit(int unit) {
    const int row = rowOf(unit);
    // A unit with no row clears the selection instead.
    if (row < 0) clearSelection();
    else selectRow(row);
}

}  // namespace zentq3d
