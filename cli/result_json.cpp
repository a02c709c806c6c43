#include "result_json.h"

#include <cstdio>

#include "core/battle.h"

namespace zentrik::cli {

namespace {

std::string quoted(const std::string& text) {
    std::string r = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': r += "\\\""; break;
            case '\\': r += "\\\\"; break;
            case '\n': r += "\\n"; break;
            case '\r': r += "\\r"; break;
            case '\t': r += "\\t"; break;
            default:
                if (c < 0x20 || c >= 0x7f) {
                    // Program texts are 8-bit; keep the byte's code so the JSON stays valid.
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    r += buf;
                } else {
                    r += static_cast<char>(c);
                }
        }
    }
    return r + "\"";
}

}  // namespace

std::string resultJson(const Battle& b) {
    std::string j = "{\n  \"clicks\": " + std::to_string(b.clickCount) + ",\n  \"units\": [";
    bool first = true;
    for (const UnitResult& r : b.results) {
        const Unit& u = b.units[static_cast<std::size_t>(r.unit)];
        j += first ? "\n" : ",\n";
        first = false;
        j += "    {\"number\": " + std::to_string(r.unit) + ", \"name\": " + quoted(u.name) +
             ", \"author\": " + quoted(u.author) + ", \"file\": " + quoted(u.aiFile) +
             ", \"place\": " + std::to_string(r.place) + ", \"score\": " + std::to_string(u.score) +
             ", \"teamScore\": " + std::to_string(r.teamScore) + ", \"damage\": " + std::to_string(u.damage) +
             ", \"fuel\": " + std::to_string(u.fuel) + ", \"clicks\": " + std::to_string(b.clickCount) + "}";
    }
    j += "\n  ]\n}\n";
    return j;
}

}  // namespace zentrik::cli
