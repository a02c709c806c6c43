#pragma once
// One numeric setting of the battle setup: the text that was typed or loaded
// and the slider that follows it. Every entry, whether typed, moved on the
// slider or read from blob.dat or a scenario, passes the same correction rule,
// so a battle never starts from a value outside the setting's limits.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/setting_table.h"

namespace zentrik {

// Where the corrections tell the user what they did (a message box, stderr).
using MessageSink = std::function<void(const std::string&)>;

class NumericSetting {
public:
    explicit NumericSetting(const NumberSetting& rule);

    const NumberSetting& rule() const { return *rule_; }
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

    const NumberSetting* rule_;
    std::string text_;
    int slider_ = 0;
};

// A setting's text read as a number: leading digits, blanks ignored, no digits 0.
double settingNumber(std::string_view text);

}  // namespace zentrik
