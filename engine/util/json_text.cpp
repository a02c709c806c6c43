/*
 * Turns 8-bit texts into quoted JSON strings. Both public functions share one escaping pass, and
 * the only difference between them is whether "<", ">" and "&" also become codes.
 */
#include "util/json_text.h"

#include <cstdio>

namespace zentrik {

namespace {

std::string quoted(std::string_view text, bool insidePage) {
    std::string r = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': r += "\\\""; break;
            case '\\': r += "\\\\"; break;
            case '\n': r += "\\n"; break;
            case '\r': r += "\\r"; break;
            case '\t': r += "\\t"; break;
            default: {
                // Program texts are 8-bit; keep the byte's code so the JSON stays valid.
                const bool markup = insidePage && (c == '<' || c == '>' || c == '&');
                if (c < 0x20 || c >= 0x7f || markup) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    r += buf;
                } else {
                    r += static_cast<char>(c);
                }
            }
        }
    }
    return r + "\"";
}

}  // namespace

std::string jsonString(std::string_view text) { return quoted(text, false); }

std::string jsonStringInPage(std::string_view text) { return quoted(text, true); }

}  // namespace zentrik
