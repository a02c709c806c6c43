#include "result_json.h"

#include "core/battle.h"
#include "util/json_text.h"

namespace zentrik::cli {

std::string resultJson(const Battle& b) {
    std::string j = "{\n  \"clicks\": " + std::to_string(b.clickCount) + ",\n  \"units\": [";
    bool first = true;
    for (const UnitResult& r : b.results) {
        const Unit& u = b.units[static_cast<std::size_t>(r.unit)];
        j += first ? "\n" : ",\n";
        first = false;
        j += "    {\"number\": " + std::to_string(r.unit) + ", \"name\": " + jsonString(u.name) +
             ", \"author\": " + jsonString(u.author) + ", \"file\": " + jsonString(u.aiFile) +
             ", \"place\": " + std::to_string(r.place) + ", \"score\": " + std::to_string(u.score) +
             ", \"teamScore\": " + std::to_string(r.teamScore) + ", \"damage\": " + std::to_string(u.damage) +
             ", \"fuel\": " + std::to_string(u.fuel) + ", \"clicks\": " + std::to_string(b.clickCount) + "}";
    }
    j += "\n  ]\n}\n";
    return j;
}

}  // namespace zentrik::cli
