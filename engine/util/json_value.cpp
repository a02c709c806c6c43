/*
 * Converts between the game's 8-bit texts and nlohmann-json's UTF-8 strings, one character per
 * byte, and looks up object members without throwing. For every byte string, bytesFromJson
 * reverses jsonFromBytes exactly, because the only two-byte forms produced are the ones it
 * decodes.
 */
#include "util/json_value.h"

namespace zentrik {

std::string jsonFromBytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const unsigned char c : bytes) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            // Worked example: byte 0xE9 gives lead 0xC3 (0xC0 | 3) and continuation 0xA9 (0x80 |
            // 0x29), which is the UTF-8 form of U+00E9. Since c >> 6 is 2 or 3 here, a lead is
            // always 0xC2 or 0xC3.
            text += static_cast<char>(0xc0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return text;
}

std::optional<std::string> bytesFromJson(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if ((c == 0xc2 || c == 0xc3) && i + 1 < text.size()) {
            // nlohmann-json holds only well-formed UTF-8: a continuation byte follows.
            bytes += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3f));
        } else {
            // Any other lead byte starts a character beyond U+00FF, which has no single byte to
            // stand for it.
            return std::nullopt;
        }
    }
    return bytes;
}

const Json* jsonMember(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(std::string(name));
    return found == object.end() ? nullptr : &*found;
}

}  // namespace zentrik
