#pragma once
// The results of a finished battle as JSON, for scripts that rank programs.

#include <string>

namespace zentrik {
class Battle;
}

namespace zentrik::cli {

// {"clicks": N, "units": [{"number", "name", "author", "file", "place", "score",
// "teamScore", "damage", "fuel", "clicks"}...]} in results order.
std::string resultJson(const Battle& battle);

}  // namespace zentrik::cli
