#include "setup/setting_controls.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include "data/setup_settings.h"

namespace zentrik::gui {

namespace {

// Page moves of the sliders that have their own.
struct Steps {
    const char* name;
    int single, page;
};
constexpr Steps kSteps[] = {{"startAmmo", 1, 10}, {"maxDamage", 1, 10}, {"startFuel", 25, 100}, {"clickLimit", 1, 100}};

}  // namespace

NumericField::NumericField(SetupSettings& settings, std::string name, bool withSlider, QWidget* parent)
    : QWidget(parent), settings_(settings), name_(std::move(name)) {
    const NumericSetting* setting = settings_.numeric(name_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QString::fromStdString(name_));
    edit_->setProperty("numeric", true);
    if (setting->rule().longestTyped > 0) edit_->setMaxLength(setting->rule().longestTyped);
    layout->addWidget(edit_);
    connect(edit_, &QLineEdit::textEdited, this, &NumericField::enter);
    if (setting->rule().hasSlider && withSlider) {
        slider_ = new QSlider(Qt::Horizontal, this);
        slider_->setRange(setting->rule().sliderMin, setting->rule().sliderMax);
        for (const Steps& s : kSteps)
            if (name_ == s.name) {
                slider_->setSingleStep(s.single);
                slider_->setPageStep(s.page);
            }
        layout->addWidget(slider_, 1);
        connect(slider_, &QSlider::valueChanged, this, [this](int value) { enter(QString::number(value)); });
    }
    refresh();
}

void NumericField::enter(const QString& text) {
    settings_.enter(name_, text.toStdString());
    refresh();
    emit changed();
}

void NumericField::refresh() {
    const NumericSetting* setting = settings_.numeric(name_);
    const QString text = QString::fromStdString(setting->text());
    if (edit_->text() != text) {
        QSignalBlocker block(edit_);
        edit_->setText(text);
    }
    if (slider_ && slider_->value() != setting->slider()) {
        QSignalBlocker block(slider_);
        slider_->setValue(setting->slider());
    }
}

SwitchBox::SwitchBox(SetupSettings& settings, std::string name, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), settings_(settings), name_(std::move(name)) {
    setObjectName(QString::fromStdString(name_));
    refresh();
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        settings_.setSwitch(name_, checked);
        emit changed();
    });
}

void SwitchBox::refresh() {
    QSignalBlocker block(this);
    setChecked(settings_.switchOn(name_).value_or(false));
}

}  // namespace zentrik::gui
