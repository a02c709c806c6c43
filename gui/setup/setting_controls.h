#pragma once
// The controls of the battle settings, each bound by field name to the setup
// state: a numeric setting is a text field with the slider that follows it
// (every entry, typed or slid, passes the setting's own correction rule and
// messages), a switch is a check box. After any change every control shows
// the state again, since one change can move others (the node switches
// exclude each other, the 3D mode holds the number of battles at 1).

#include <QCheckBox>
#include <QWidget>
#include <string>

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
    NumericField(SetupSettings& settings, std::string name, bool withSlider = true, QWidget* parent = nullptr);

    const std::string& name() const { return name_; }
    QLineEdit* edit() const { return edit_; }
    QSlider* slider() const { return slider_; }  // nullptr when shown without
    // Shows the setting's text and slider position.
    void refresh();

signals:
    void changed();

private:
    void enter(const QString& text);

    SetupSettings& settings_;
    std::string name_;
    QLineEdit* edit_;
    QSlider* slider_ = nullptr;
};

class SwitchBox : public QCheckBox {
    Q_OBJECT
public:
    SwitchBox(SetupSettings& settings, std::string name, const QString& caption, QWidget* parent = nullptr);

    const std::string& name() const { return name_; }
    void refresh();

signals:
    void changed();

private:
    SetupSettings& settings_;
    std::string name_;
};

}  // namespace zentrik::gui
