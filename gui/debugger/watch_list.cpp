// The list is rebuilt at every stop from the tank's reading; what the player
// folded stays folded, and the scroll position stays where it was, so a step
// moves only the values.

#include "debugger/watch_list.h"

#include <QHeaderView>
#include <QScrollBar>

namespace zentrik::gui {

namespace {
// The changed colours mark changed rows and also colour notes. kChangedRole stores each row's
// changed flag on column 0, where changed() reads it back.
const QColor kChangedText(255, 196, 106);
const QColor kChangedBack(90, 60, 10);
const QColor kSectionText(90, 210, 255);
constexpr int kChangedRole = Qt::UserRole;
}  // namespace

WatchList::WatchList(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("watches");
    setColumnCount(2);
    setHeaderLabels({"Name", "Value"});
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    // Reached by Tab only, and rows cannot be selected; double-clicking still works.
    setFocusPolicy(Qt::TabFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setToolTip("Double-click a variable to add it to the watches.");
    setAccessibleName("Watches");
    // The folded state is keyed by section title, so it survives the clear() at every stop.
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* i) { folded_.insert(i->text(0)); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { folded_.erase(i->text(0)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) {
        // Section headers have no parent and are ignored. Only rows under Variables or System
        // variables offer their name as a new watch.
        const QTreeWidgetItem* section = i->parent();
        if (!section) return;
        const QString title = section->text(0);
        if (title == kVariablesSection || title == kSystemSection) emit watchWanted(i->text(0));
    });
    // The long list of system variables starts folded: the player opens it when wanted.
    folded_.insert(kSystemSection);
}

void WatchList::showReading(const UnitReading& now, const UnitReading* before, const QString& note) {
    // Saves the scroll position before the list is emptied, so it can be restored once the list is
    // rebuilt.
    const int scrolled = verticalScrollBar()->value();
    setUpdatesEnabled(false);
    clear();
    if (!note.isEmpty()) addNote(note);
    for (const WatchSection& section : now.sections) {
        auto* top = new QTreeWidgetItem(this, {section.title});
        top->setForeground(0, kSectionText);
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        top->setFirstColumnSpanned(true);
        for (const WatchRow& row : section.rows) {
            const WatchRow* was = before ? before->row(section.title, row.name) : nullptr;
            // A row is marked only when the previous reading has a row with the same section and
            // name and a different value; a new row, or any row when there is no previous reading,
            // is left unmarked.
            const bool changed = was && was->value != row.value;
            // In a hiding section an empty value is dropped unless it just changed, so a variable
            // that went from "5" to "" still shows, marked.
            if (section.hidesEmpty && row.value.isEmpty() && !changed) continue;
            auto* item = new QTreeWidgetItem(top, {row.name, row.value});
            item->setToolTip(1, row.value);
            item->setData(0, kChangedRole, changed);
            if (changed) {
                for (int c = 0; c < 2; ++c) {
                    item->setForeground(c, kChangedText);
                    item->setBackground(c, kChangedBack);
                }
                item->setFont(1, bold);
            }
        }
        // Every section gets at least one child, a placeholder when all its rows are absent, and
        // note() relies on this to tell sections from notes.
        if (top->childCount() == 0) {
            auto* none = new QTreeWidgetItem(top, {section.hidesEmpty ? "all empty" : "none"});
            none->setForeground(0, QColor(90, 120, 144));
        }
        // Sections are expanded unless their title is in folded_.
        top->setExpanded(folded_.count(section.title) == 0);
    }
    setUpdatesEnabled(true);
    // Restored after updates are back on, so a step moves only the values and not the view.
    verticalScrollBar()->setValue(scrolled);
}

void WatchList::showNote(const QString& note) {
    // Leaves folded_ untouched, so the folding returns when the next reading is shown.
    clear();
    addNote(note);
}

void WatchList::addNote(const QString& note) {
    // A note is a top-level item with no children, which is how note() recognises it.
    auto* item = new QTreeWidgetItem(this, {note});
    item->setFirstColumnSpanned(true);
    item->setForeground(0, kChangedText);
}

// Searches the items as shown, so a row dropped as empty is not found.
const QTreeWidgetItem* WatchList::item(const QString& section, const QString& name) const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = topLevelItem(i);
        if (top->text(0) != section) continue;
        for (int k = 0; k < top->childCount(); ++k)
            if (top->child(k)->text(0) == name) return top->child(k);
    }
    return nullptr;
}

QString WatchList::note() const {
    const QTreeWidgetItem* first = topLevelItem(0);
    // Only the first top-level item is checked, and it counts as a note only when it has no
    // children.
    return first && first->childCount() == 0 ? first->text(0) : QString();
}

QString WatchList::value(const QString& section, const QString& name) const {
    const QTreeWidgetItem* i = item(section, name);
    // Empty both when the row is absent and when its value is empty.
    return i ? i->text(1) : QString();
}

bool WatchList::changed(const QString& section, const QString& name) const {
    const QTreeWidgetItem* i = item(section, name);
    // False for a row that is not shown.
    return i && i->data(0, kChangedRole).toBool();
}

bool WatchList::shows(const QString& section, const QString& name) const { return item(section, name) != nullptr; }

}  // namespace zentrik::gui
