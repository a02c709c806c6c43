/*
 * Presents the ScriptModel's log marks as a flat list for a view. rows_ holds the indices of the
 * marks that pass the unit and routine filters, in log order, and data() maps a row back through
 * it to its mark and its text. Every setter rebuilds rows_ inside a model reset, so views lose
 * their current row and must reselect it. rowAtStep binary-searches rows_ by step, which assumes
 * the marks come in step order.
 */
#include "event_log_model.h"

#include <QColor>
#include <algorithm>

#include "palette.h"
#include "script_model.h"

namespace zentq3d {

EventLogModel::EventLogModel(QObject* parent) : QAbstractListModel(parent) {}

void EventLogModel::setModel(const ScriptModel* model) {
    model_ = model;
    // A new script drops the unit filter, since its units may differ; the routine choice stays as
    // it was.
    unit_ = -1;
    refilter();
}

void EventLogModel::setUnitFilter(int unit) {
    unit_ = unit;
    refilter();
}

void EventLogModel::setShowRoutine(bool show) {
    routine_ = show;
    refilter();
}

void EventLogModel::refilter() {
    beginResetModel();
    rows_.clear();
    if (model_) {
        const std::vector<LogMark>& log = model_->logMarks();
        for (std::size_t i = 0; i < log.size(); ++i)
            if ((unit_ < 0 || log[i].unit == unit_) && (routine_ || !log[i].routine)) rows_.push_back(i);
    }
    endResetModel();
}

int EventLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant EventLogModel::data(const QModelIndex& index, int role) const {
    // Rows past the end are refused, which covers a view asking with an index from before a
    // refilter.
    if (!model_ || !index.isValid() || index.row() >= rowCount()) return {};
    const std::size_t at = rows_[static_cast<std::size_t>(index.row())];
    const LogMark& e = model_->logMarks()[at];
    switch (role) {
        case Qt::DisplayRole: {
            const std::string text = model_->logEntry(at).text;
            const std::string& name = model_->names()[static_cast<std::size_t>(e.unit)];
            // Text beginning with an apostrophe, as "'s missile strikes ...", is joined straight
            // to the name; any other text gets a space.
            const QString who = QString::fromStdString(name) + (text.starts_with('\'') ? "" : " ");
            // The narrative names a click's doings by the clicks completed
            // before it ("Click: 0" for the first), and so does the log.
            const QString when = model_->kindOf(e.step) == StepKind::Ending ? QStringLiteral("End  ")
                                                                              : QStringLiteral("Click %1  ").arg(e.step - 1);
            return when + who + QString::fromStdString(text);
        }
        case Qt::ForegroundRole:
            // Routine entries share one grey whatever the army, so they sit back behind the
            // coloured ones.
            if (e.routine) return QColor(128, 146, 160);
            return armyColour(model_->header().armies[static_cast<std::size_t>(e.unit)]).lighter(125);
        case StepRole: return static_cast<int>(e.step);
        case UnitRole: return static_cast<int>(e.unit);
        default: return {};
    }
}

int EventLogModel::rowAtStep(int step) const {
    if (rows_.empty()) return -1;
    const std::vector<LogMark>& log = model_->logMarks();
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), step,
                                        [&log](int s, std::size_t i) { return s < log[i].step; });
    // Example: rows at steps 2, 5, 5 and 9 with step 6: the search stops at the 9, index 3, and
    // row 2, the last 5, is returned. Step 1 stops at index 0 and row 0 comes back, though it lies
    // after the step.
    return after == rows_.begin() ? 0 : static_cast<int>(after - rows_.begin()) - 1;
}

}  // namespace zentq3d
