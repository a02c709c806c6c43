#pragma once
// The accessibility check shared by the game's and the viewer's tests.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QStringList>
#include <QWidget>

namespace zentrik::gui::test {

// Every control a player can reach or read that has no accessible name or no
// role, as "Class objectName"; the window's own frame widgets are left out.
inline QStringList unnamedControls(QWidget& root) {
    QStringList unnamed;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName() == "focusRing") continue;
        // The text field inside a combo or spin box and the viewport of a view
        // speak through their box or view.
        QWidget* owner = w->parentWidget();
        if (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)) continue;
        if (auto* view = qobject_cast<QAbstractScrollArea*>(owner); view && view->viewport() == w) continue;
        const bool control = (w->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton*>(w) != nullptr;
        if (!control) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (face == nullptr || face->text(QAccessible::Name).trimmed().isEmpty() || face->role() == QAccessible::NoRole)
            unnamed << QString("%1 %2").arg(w->metaObject()->className(), w->objectName());
    }
    return unnamed;
}

}  // namespace zentrik::gui::test
