/*
 * Builds ten roster rows, each with a light, a label, an army slider and an emblem, all over a
 * shared Roster. Clicking a light or a label emits markRequested with the 1-based unit number, and
 * the Delete key bound on a label or slider emits removeRequested. Moving a slider writes the army
 * straight into the roster before emitting armyChanged. refresh copies the roster back into the
 * rows, and the reader methods report what each row shows.
 */
#include "setup/roster_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "data/roster.h"
#include "shell/keyboard_play.h"
#include "shell/pictures.h"
#include "widgets/screen_panel.h"

namespace zentrik::gui {

namespace {

QIcon lightIcon(const Pictures& pictures, SlotLight light) {
    // The lit picture serves both lit and marked slots, and a null picture gets no marker drawn on
    // it.
    QPixmap base = pictures.pixmap(light == SlotLight::Unlit ? "pictures/light_unlit.png" : "pictures/light_lit.png");
    if (light == SlotLight::Marked && !base.isNull()) {
        // The marker is drawn over the light of a filled or an empty slot alike.
        QPainter p(&base);
        p.drawPixmap(base.rect(), pictures.pixmap("pictures/light_marker.png"));
    }
    return QIcon(base);
}

}  // namespace

RosterPanel::RosterPanel(const Pictures& pictures, Roster& roster, QWidget* parent)
    : QWidget(parent), pictures_(pictures), roster_(roster) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // Row 0 holds the captions, and slot s occupies grid row s + 1.
    grid->addWidget(captionLabel("Slot", this), 0, 0, 1, 2);
    grid->addWidget(captionLabel("Army", this), 0, 2, 1, 2);
    for (int slot = 0; slot < 10; ++slot) {
        Row& row = rows_[static_cast<std::size_t>(slot)];
        row.light = new QPushButton(this);
        row.light->setFlat(true);
        row.light->setCursor(Qt::PointingHandCursor);
        row.light->setToolTip("Mark this tank: the camera follows it and the debugger traces it.");
        row.light->setStyleSheet("QPushButton { border: none; background: transparent; padding: 0; }");
        row.light->setAccessibleName(QString("Mark tank %1").arg(slot + 1));
        // The slot's name does the same and is the one keys stop at.
        row.light->setFocusPolicy(Qt::NoFocus);
        row.label = new QPushButton(this);
        row.label->setFlat(true);
        row.label->setCursor(Qt::PointingHandCursor);
        row.label->setToolTip("Mark this tank: the camera follows it and the debugger traces it.");
        row.label->setStyleSheet(
            "QPushButton { text-align: left; border: 1px solid rgba(90, 210, 255, 40); border-radius: 4px;"
            " background: rgba(2, 8, 16, 150); padding: 1px 6px; font-weight: normal; }"
            "QPushButton:hover { border-color: #5ad2ff; }");
        row.army = new QSlider(Qt::Horizontal, this);
        // Armies run from 1 to 5, one step per page key.
        row.army->setRange(1, 5);
        row.army->setPageStep(1);
        row.army->setToolTip("The tank's army: tanks of one army are friends.");
        row.army->setAccessibleName(QString("Army of slot %1").arg(slot + 1));
        for (QWidget* control : {static_cast<QWidget*>(row.label), static_cast<QWidget*>(row.army)})
            onKeys(control, {Qt::Key_Delete}, [this, slot] { emit removeRequested(slot); });
        row.emblem = new QLabel(this);
        row.emblem->setAlignment(Qt::AlignCenter);
        grid->addWidget(row.light, slot + 1, 0);
        grid->addWidget(row.label, slot + 1, 1);
        grid->addWidget(row.army, slot + 1, 2);
        grid->addWidget(row.emblem, slot + 1, 3);
        connect(row.light, &QPushButton::clicked, this, [this, slot] { emit markRequested(slot + 1); });
        connect(row.label, &QPushButton::clicked, this, [this, slot] { emit markRequested(slot + 1); });
        // The roster's army changes first, so listeners of armyChanged already see the new value
        // in the roster.
        connect(row.army, &QSlider::valueChanged, this, [this, slot](int army) {
            roster_.armyOf[static_cast<std::size_t>(slot)] = army;
            showEmblem(rows_[static_cast<std::size_t>(slot)], army);
            emit armyChanged(slot, army);
        });
    }
    grid->setColumnStretch(1, 1);
    refresh();
}

void RosterPanel::showEmblem(Row& row, int army) {
    row.emblemArmy = army;
    // The emblem is one and a half font heights square, so a font 16 pixels high gives 24.
    const int side = fontMetrics().height() * 3 / 2;
    row.emblem->setPixmap(pictures_.pixmap(QString("pictures/emblem%1.png").arg(army))
                              .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    row.emblem->setToolTip(QString("Army %1").arg(army));
    row.emblem->setAccessibleName(QString("Army %1").arg(army));
}

void RosterPanel::refresh() {
    // Lights are a little smaller than emblems: five quarters of the font height.
    const int side = fontMetrics().height() * 5 / 4;
    for (int slot = 0; slot < 10; ++slot) {
        Row& row = rows_[static_cast<std::size_t>(slot)];
        row.light->setIcon(lightIcon(pictures_, roster_.light(slot)));
        row.light->setIconSize(QSize(side, side));
        // The light state is kept on the button so that lightState can read back what was shown.
        row.light->setProperty("light", static_cast<int>(roster_.light(slot)));
        row.label->setText(QString::fromStdString(roster_.slotLabel(slot)));
        const int army = roster_.armyOf[static_cast<std::size_t>(slot)];
        // Blocking signals stops this copy from the roster from running the slider handler, which
        // would write the roster again and emit armyChanged.
        if (row.army->value() != army) {
            QSignalBlocker block(row.army);
            row.army->setValue(army);
        }
        // This is called even when the slider already matched, so the emblem is always redrawn at
        // the current font size.
        showEmblem(row, army);
    }
}

void removeFromRoster(Roster& roster, int slot) {
    // Only slots below unitCount are removed, so with unitCount 0 nothing happens.
    if (slot < 0 || slot >= roster.unitCount) return;
    // With three programs and slot 0, files 1 and 2 move to slots 0 and 1, slot 2 is cleared and
    // unitCount becomes 2.
    for (int s = slot; s + 1 < roster.unitCount; ++s)
        roster.rosterFile[static_cast<std::size_t>(s)] = roster.rosterFile[static_cast<std::size_t>(s + 1)];
    roster.rosterFile[static_cast<std::size_t>(roster.unitCount - 1)].clear();
    --roster.unitCount;
}

QString RosterPanel::slotLabel(int slot) const { return rows_[static_cast<std::size_t>(slot)].label->text(); }

QString RosterPanel::lightState(int slot) const {
    switch (static_cast<SlotLight>(rows_[static_cast<std::size_t>(slot)].light->property("light").toInt())) {
        case SlotLight::Unlit: return "unlit";
        case SlotLight::Lit: return "lit";
        case SlotLight::Marked: return "marked";
    }
    // This is reached only when the stored value matches none of the three lights, and it gives an
    // empty string.
    return QString();
}

int RosterPanel::emblemShown(int slot) const { return rows_[static_cast<std::size_t>(slot)].emblemArmy; }

}  // namespace zentrik::gui
