/*
 * Turns every line end (CR LF, lone LF or lone CR) into CR LF after dropping a leading UTF-8
 * byte-order mark, so "a\nb\rc" becomes "a\r\nb\r\nc".
 */
#include "plain_text.h"

#include "util/text_file.h"

namespace zentrik::cli {

std::string withCrLf(const std::string& text) {
    const std::string_view plain = withoutByteOrderMark(text);
    std::string out;
    out.reserve(plain.size() + plain.size() / 16);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        out += "\r\n";
        // A CR followed by LF is one line end, so the LF is skipped instead of giving a second
        // break.
        if (c == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n') ++i;
    }
    return out;
}

}  // namespace zentrik::cli
