#pragma once
// The controls of the battle settings, each bound by its field to the setup
// state and captioned from the settings table: a numeric setting is a text field with the slider that follows it
// (every entry, typed or slid, passes the setting's own correction rule and
// messages), a switch is a check box. After any change every control shows
// the state again, since one change can move others (the node switches
// exclude each other, the 3D mode holds the number of battles at 1).

#include <QCheckBox>
#include <QWidget>
#include <string>

#include "core/setting_table.h"

class QLineEdit;
class QSlider;

namespace zentrik {
class SetupSettings;
}

namespace zentrik::gui {

class NumericField : public QWidget {
    Q_OBJECT
public:
    // `withSlider` false shows the text alone, for settings whose slider tells nothing.
    NumericField(SetupSettings& settings, NumberField field, bool withSlider = true, QWidget* parent = nullptr);

    NumberField field() const { return field_; }
    QLineEdit* edit() const { return edit_; }
    QSlider* slider() const { return slider_; }  // nullptr when shown without
    // Shows the setting's text and slider position.
    void refresh();

signals:
    void changed();

private:
    void enter(const QString& text);

    SetupSettings& settings_;
    NumberField field_;
    QLineEdit* edit_;
    QSlider* slider_ = nullptr;
};

class SwitchBox : public QCheckBox {
    Q_OBJECT
public:
    SwitchBox(SetupSettings& settings, SwitchField field, QWidget* parent = nullptr);

    SwitchField field() const { return field_; }
    void refresh();

signals:
    void changed();

private:
    SetupSettings& settings_;
    SwitchField field_;
};

}  // namespace zentrik::gui
