#include "data/numeric_setting.h"

#include <algorithm>
#include <limits>

#include "core/numeric.h"
#include "util/text_util.h"
#include "language/number_text.h"

namespace zentrik {

double settingNumber(std::string_view text) {
    try {
        return textToNumber(text);
    } catch (const StatementFailure&) {
        // Too large for any number: the sign still decides which limit it breaks.
        const std::string trimmed = trimWhitespace(text);
        const double huge = std::numeric_limits<double>::infinity();
        return !trimmed.empty() && trimmed.front() == '-' ? -huge : huge;
    }
}

namespace {

// True when every character of the text can belong to a written number:
// digits, blanks, signs, the decimal point and the exponent letters.
bool onlyNumberCharacters(std::string_view text) {
    return text.find_first_not_of("0123456789 \t+-.eEdD") == std::string_view::npos;
}

}  // namespace

NumericSetting::NumericSetting(const NumberSetting& rule) : rule_(&rule), text_(rule.defaultText) {
    slider_ = static_cast<int>(roundHalfEven(settingNumber(text_)));
}

void NumericSetting::resetToDefault() {
    text_ = rule_->defaultText;
    slider_ = static_cast<int>(roundHalfEven(settingNumber(text_)));
}

// The slider takes the value rounded; when that moves it, it writes its
// position back into the text. A value it cannot take resets both.
void NumericSetting::followWithSlider(double value) {
    const double position = roundHalfEven(value);
    if (!(position >= rule_->sliderMin && position <= rule_->sliderMax)) return resetToDefault();
    if (static_cast<int>(position) == slider_) return;
    slider_ = static_cast<int>(position);
    text_ = std::to_string(slider_);
}

void NumericSetting::enter(std::string_view text, const MessageSink& message) {
    text_ = text;
    double value = settingNumber(text_);
    switch (rule_->rule) {
        case EntryRule::Maximum:
            if (value > rule_->maximum) {
                value = rule_->maximum;
                text_ = std::to_string(rule_->maximum);
                if (message) message(std::string(rule_->message));
            }
            followWithSlider(value);
            break;
        case EntryRule::Slider: followWithSlider(value); break;
        case EntryRule::Clamped:
            if (value > rule_->maximum || value < rule_->minimum) {
                value = value > rule_->maximum ? rule_->maximum : rule_->minimum;
                text_ = std::to_string(static_cast<int>(value));
            }
            if (rule_->hasSlider) followWithSlider(value);
            break;
    }
    // Letters are never kept: a field shows the number it stands for ("0bc" is 0).
    if (!onlyNumberCharacters(text_)) text_ = std::to_string(this->value());
}

void NumericSetting::moveSlider(int position, const MessageSink& message) { enter(std::to_string(position), message); }

int16_t NumericSetting::value() const {
    return static_cast<int16_t>(roundHalfEven(std::clamp(settingNumber(text_), -32768.0, 32767.0)));
}

}  // namespace zentrik
