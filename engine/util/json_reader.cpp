// nlohmann-json reads the text. Before it does, one pass over the text keeps
// the nesting bounded and turns raw 8-bit and control bytes inside texts into
// the codes that stand for them (nlohmann-json takes only UTF-8 and no raw
// control characters); while it reads, numbers and texts the game never
// writes mark the whole file as not one of its own.

#include "util/json_reader.h"

#include <climits>
#include <cstdio>
#include <string>

namespace zentrik {

namespace {

// The deepest a value may stand: the document is at depth 0, what it holds at 1.
constexpr int kDeepest = 8;

// `text` with every raw byte beyond ASCII or below a blank inside a string
// written as its code; nullopt when a value stands deeper than kDeepest.
std::optional<std::string> codedAndBounded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    int open = 0;
    bool inString = false, afterBackslash = false;
    for (const unsigned char c : text) {
        if (inString) {
            if (afterBackslash) {
                afterBackslash = false;
            } else if (c == '\\') {
                afterBackslash = true;
            } else if (c == '"') {
                inString = false;
            } else if (c < 0x20 || c >= 0x80) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", c);
                out += code;
                continue;
            }
        } else if (c == ']' || c == '}') {
            --open;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            // Anything else begins or separates values at this depth.
            if (open > kDeepest) return std::nullopt;
            if (c == '[' || c == '{') ++open;
            if (c == '"') inString = true;
        }
        out += static_cast<char>(c);
    }
    return out;
}

// Whether a value read is one the game's files hold: no fraction, no number
// beyond 64 bits, no character beyond U+00FF.
bool oneOfTheGames(const Json& value) {
    if (value.is_number_float()) return false;
    if (value.is_number_unsigned()) return value.get<unsigned long long>() <= LLONG_MAX;
    if (value.is_string()) return bytesFromJson(value).has_value();
    return true;
}

}  // namespace

std::optional<Json> readJson(std::string_view text) {
    const std::optional<std::string> coded = codedAndBounded(text);
    if (!coded) return std::nullopt;
    bool foreign = false;
    const Json::parser_callback_t check = [&foreign](int, Json::parse_event_t event, Json& parsed) {
        if ((event == Json::parse_event_t::value || event == Json::parse_event_t::key) && !oneOfTheGames(parsed))
            foreign = true;
        return true;
    };
    Json json = Json::parse(*coded, check, /*allow_exceptions=*/false);
    if (json.is_discarded() || foreign) return std::nullopt;
    return json;
}

}  // namespace zentrik
