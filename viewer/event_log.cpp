/*
 * Builds the event log panel: a unit chooser and a routine switch above a list view showing an
 * EventLogModel that this widget owns. Changing either control refilters the model, which resets
 * it and drops the list's current row, and then calls showStep with the remembered step_ so the
 * selection lands back on the click being shown. setModel refills the chooser with "every unit"
 * (data -1) and one item per unit in battle at step 0, and sets step_ back to 0. A click on a row
 * emits seekRequested with that row's StepRole.
 */
#include "event_log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include "event_log_model.h"
#include "palette.h"
#include "script_model.h"

namespace zentq3d {

EventLog::EventLog(QWidget* parent)
    : QWidget(parent),
      entries_(new EventLogModel(this)),
      units_(new QComboBox),
      routine_(new QCheckBox(tr("Moves, turns and scans"))),
      list_(new QListView) {
    list_->setModel(entries_);
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAccessibleName(tr("Events"));
    // Narrow enough to leave the arena most of a 1280-pixel screen.
    units_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Ten characters is the least width the chooser keeps, however long the unit names are.
    units_->setMinimumContentsLength(10);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Events of")));
    top->addWidget(units_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(routine_);
    layout->addWidget(list_, 1);

    // Each item's data is a unit number or -1, which the model reads as every unit; showStep
    // reselects because the refilter reset the list.
    connect(units_, &QComboBox::currentIndexChanged, this, [this](int index) {
        entries_->setUnitFilter(units_->itemData(index).toInt());
        showStep(step_);
    });
    connect(routine_, &QCheckBox::toggled, this, [this](bool on) {
        entries_->setShowRoutine(on);
        showStep(step_);
    });
    connect(list_, &QListView::clicked, this,
            [this](const QModelIndex& index) { emit seekRequested(index.data(EventLogModel::StepRole).toInt()); });
}

void EventLog::setModel(const ScriptModel* model) {
    // The blocker keeps clear() and addItem from firing currentIndexChanged, which would filter
    // the old script's model while the chooser is half rebuilt.
    const QSignalBlocker quiet(units_);
    units_->clear();
    units_->addItem(tr("every unit"), -1);
    if (model && model->playable()) {
        const BattleState start = model->stateAt(0);
        for (int id = 0; id < kUnits; ++id) {
            // Units out of battle at the start get no item, so filterUnit on them falls back to
            // every unit.
            if (!start.unit(id).inBattle) continue;
            // The unit number rides along as item data so that filterUnit can find it with
            // findData.
            units_->addItem(QString::fromStdString(model->names()[static_cast<std::size_t>(id)]), id);
            units_->setItemData(units_->count() - 1, armyEmblem(model->header().armies[static_cast<std::size_t>(id)]),
                                Qt::DecorationRole);
        }
    }
    // The model's own setModel sets its unit filter to -1, which matches the first item, left
    // current while signals were blocked.
    entries_->setModel(model);
    entries_->setShowRoutine(routine_->isChecked());
    step_ = 0;
}

void EventLog::filterUnit(int unit) {
    const int index = units_->findData(unit);
    // A unit with no item maps to item 0, every unit; if the index moves, the connected lambda
    // refilters and reselects.
    units_->setCurrentIndex(index < 0 ? 0 : index);
}

void EventLog::showStep(int step) {
    step_ = step;
    const int row = entries_->rowAtStep(step);
    // -1 comes only from an empty list, and then there is nothing to select.
    if (row < 0) return;
    const QModelIndex index = entries_->index(row);
    list_->setCurrentIndex(index);
    // Centring keeps a few entries of the clicks before and after in view.
    list_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

}  // namespace zentq3d
