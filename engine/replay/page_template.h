#pragma once
// The web page of a battle as the build carries it: the page's frame with its
// places for the title, the view, the style, the script and the battle's data,
// the view's markup, its style sheet and its script (engine/replay/page).

#include <string_view>

namespace zentrik::page {

extern const std::string_view kFrame;
extern const std::string_view kView;
extern const std::string_view kStyle;
extern const std::string_view kScript;

}  // namespace zentrik::page
