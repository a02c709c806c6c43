#include "util/json_value.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace zentrik {

Json::Json() = default;

namespace {

// Reads one value by recursive descent, never deeper than kDeepest objects
// and arrays, so a hostile file cannot exhaust the stack.
class JsonReader {
public:
    explicit JsonReader(std::string_view s) : s_(s) {}

    std::optional<Json> document() {
        std::optional<Json> v = value(0);
        skipBlanks();
        if (!v || i_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    static constexpr int kDeepest = 8;

    void skipBlanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
    }
    bool take(char c) {
        skipBlanks();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }

    std::optional<Json> value(int depth) {
        if (depth > kDeepest) return std::nullopt;
        skipBlanks();
        if (i_ >= s_.size()) return std::nullopt;
        Json v;
        const char c = s_[i_];
        if (c == '{') {
            ++i_;
            v.kind = Json::Kind::Object;
            if (take('}')) return v;
            do {
                skipBlanks();
                std::optional<std::string> key = string();
                if (!key || !take(':')) return std::nullopt;
                std::optional<Json> item = value(depth + 1);
                if (!item) return std::nullopt;
                v.fields.emplace_back(std::move(*key), std::move(*item));
            } while (take(','));
            return take('}') ? std::optional<Json>(std::move(v)) : std::nullopt;
        }
        if (c == '[') {
            ++i_;
            v.kind = Json::Kind::Array;
            if (take(']')) return v;
            do {
                std::optional<Json> item = value(depth + 1);
                if (!item) return std::nullopt;
                v.items.push_back(std::move(*item));
            } while (take(','));
            return take(']') ? std::optional<Json>(std::move(v)) : std::nullopt;
        }
        if (c == '"') {
            std::optional<std::string> text = string();
            if (!text) return std::nullopt;
            v.kind = Json::Kind::String;
            v.text = std::move(*text);
            return v;
        }
        if (word("null")) return v;
        if (word("true") || word("false")) {
            v.kind = Json::Kind::Bool;
            v.number = s_[i_ - 2] == 'u';
            return v;
        }
        // Whole numbers only: every number of these lines is one.
        const char* first = s_.data() + i_;
        const auto [end, error] = std::from_chars(first, s_.data() + s_.size(), v.number);
        if (error != std::errc() || end == first) return std::nullopt;
        i_ += static_cast<std::size_t>(end - first);
        if (i_ < s_.size() && (s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E')) return std::nullopt;
        v.kind = Json::Kind::Number;
        return v;
    }

    std::optional<std::string> string() {
        if (i_ >= s_.size() || s_[i_] != '"') return std::nullopt;
        ++i_;
        std::string r;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c != '\\') {
                r += c;
                continue;
            }
            if (i_ >= s_.size()) return std::nullopt;
            c = s_[i_++];
            switch (c) {
                case '"': case '\\': case '/': r += c; break;
                case 'b': r += '\b'; break;
                case 'f': r += '\f'; break;
                case 'n': r += '\n'; break;
                case 'r': r += '\r'; break;
                case 't': r += '\t'; break;
                case 'u': {
                    unsigned code = 0;
                    const auto [end, error] = std::from_chars(s_.data() + i_, s_.data() + std::min(i_ + 4, s_.size()), code, 16);
                    if (error != std::errc() || end != s_.data() + i_ + 4 || code > 0xff) return std::nullopt;
                    i_ += 4;
                    r += static_cast<char>(code);
                    break;
                }
                default: return std::nullopt;
            }
        }
        if (i_ >= s_.size()) return std::nullopt;
        ++i_;
        return r;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

const Json* Json::field(std::string_view name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return &value;
    return nullptr;
}

std::optional<Json> parseJson(std::string_view text) { return JsonReader(text).document(); }

std::string jsonText(std::string_view text) {
    std::string r = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);  // names are 8-bit text: one byte, one code
            r += code;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r + "\"";
}

}  // namespace zentrik
