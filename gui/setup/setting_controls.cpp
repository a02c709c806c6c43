/*
 * Binds each setup control to one field of the shared SetupSettings. NumericField writes every
 * typed or slid entry through settings_.enter, then reads the corrected text and slider position
 * back. SwitchBox writes its tick through setSwitch. Both refresh under a QSignalBlocker, so
 * showing the state never fires textEdited, valueChanged or clicked and loops back into the
 * settings. Each emits changed after writing, and the setup screen answers by refreshing every
 * control.
 */
#include "setup/setting_controls.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include "data/setup_settings.h"

namespace zentrik::gui {

NumericField::NumericField(SetupSettings& settings, NumberField field, bool withSlider, QWidget* parent)
    : QWidget(parent), settings_(settings), field_(field) {
    const NumberSetting& rule = numberSetting(field_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QString::fromUtf8(rule.name.data(), static_cast<qsizetype>(rule.name.size())));
    edit_->setProperty("numeric", true);
    // A longestTyped of zero or less leaves the line edit's own length limit in place.
    if (rule.longestTyped > 0) edit_->setMaxLength(rule.longestTyped);
    layout->addWidget(edit_);
    connect(edit_, &QLineEdit::textEdited, this, &NumericField::enter);
    // The slider exists only when the table gives the setting one and the caller asked for it;
    // otherwise slider_ stays nullptr, which refresh checks.
    if (rule.hasSlider && withSlider) {
        slider_ = new QSlider(Qt::Horizontal, this);
        slider_->setRange(rule.sliderMin, rule.sliderMax);
        if (rule.sliderStep > 0) slider_->setSingleStep(rule.sliderStep);
        if (rule.sliderPage > 0) slider_->setPageStep(rule.sliderPage);
        layout->addWidget(slider_, 1);
        // A slider move takes the same path as typing, as its decimal text, so both pass the same
        // correction rule.
        connect(slider_, &QSlider::valueChanged, this, [this](int value) { enter(QString::number(value)); });
    }
    refresh();
}

// The setting is stored first, then refresh shows the corrected value, which may differ from what
// was typed, and only then is changed emitted, so listeners see the settled state.
void NumericField::enter(const QString& text) {
    settings_.enter(field_, text.toStdString());
    refresh();
    emit changed();
}

void NumericField::refresh() {
    const NumericSetting& setting = settings_.numeric(field_);
    const QString text = QString::fromStdString(setting.text());
    // Setting the text only when it differs leaves the cursor alone while the player types a value
    // the rule keeps unchanged.
    if (edit_->text() != text) {
        QSignalBlocker block(edit_);
        edit_->setText(text);
    }
    if (slider_ && slider_->value() != setting.slider()) {
        QSignalBlocker block(slider_);
        slider_->setValue(setting.slider());
    }
}

SwitchBox::SwitchBox(SetupSettings& settings, SwitchField field, QWidget* parent)
    : QCheckBox(parent), settings_(settings), field_(field) {
    const SwitchSetting& row = switchSetting(field_);
    setText(QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size())));
    setObjectName(QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size())));
    refresh();
    // clicked fires for the player's clicks but not for setChecked, so the state that refresh
    // shows is never written back.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        settings_.setSwitch(field_, checked);
        emit changed();
    });
}

void SwitchBox::refresh() {
    // Blocking also keeps toggled and stateChanged quiet while the box is set from the settings.
    QSignalBlocker block(this);
    setChecked(settings_.switchOn(field_));
}

}  // namespace zentrik::gui
