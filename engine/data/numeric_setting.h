#pragma once
// One numeric setting of the battle setup: the text that was typed or loaded
// and the slider that follows it. Every entry, whether typed, moved on the
// slider or read from blob.dat or a scenario, passes the same correction rule,
// so a battle never starts from a value outside the setting's limits.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zentrik {

// Where the corrections tell the user what they did (a message box, stderr).
using MessageSink = std::function<void(const std::string&)>;

enum class EntryRule {
    Maximum,  // above `maximum`: the maximum and `message`; then the slider
    Slider,   // the slider alone: a value it cannot take resets the default
    Clamped,  // clamped silently into minimum..maximum, then the slider if any
};

struct NumericSettingRule {
    std::string_view name;  // the field name of the battle settings
    std::string_view defaultText;
    EntryRule rule;
    int minimum, maximum;  // limits of a clamped setting; `maximum` of a Maximum one
    std::string_view message;
    bool hasSlider;
    int sliderMin, sliderMax;
    int longestTyped;  // the most characters typing may enter; 0 = no limit (loads are not cut)
};

class NumericSetting {
public:
    explicit NumericSetting(const NumericSettingRule& rule);

    const NumericSettingRule& rule() const { return *rule_; }
    const std::string& text() const { return text_; }
    int slider() const { return slider_; }

    // Enters a text as typed or loaded, corrected by the setting's rule. A
    // text holding letters then shows the number it reads as.
    void enter(std::string_view text, const MessageSink& message);
    // Moving the slider writes its value into the text as a plain number.
    void moveSlider(int position, const MessageSink& message);
    // What the battle takes: the text read as a number, rounded half to even.
    int16_t value() const;

private:
    void followWithSlider(double value);
    void resetToDefault();

    const NumericSettingRule* rule_;
    std::string text_;
    int slider_ = 0;
};

// A setting's text read as a number: leading digits, blanks ignored, no digits 0.
double settingNumber(std::string_view text);

}  // namespace zentrik
