/*
 * Reads and writes program files in their two layouts. parseAiFile steps a LineCursor to the first
 * marker line and hands the same cursor to the body reader, so error line numbers keep counting
 * through the file. Current bodies are joined and unscrambled; legacy bodies are decoded field by
 * field with offset k. A save goes from aiFileBytes to the layout's byte builder, then to
 * replaceFile.
 */
#include "language/ai_file.h"

#include "util/file_replace.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/numeric.h"
#include "core/random.h"
#include "util/text_util.h"
#include "language/number_text.h"
#include "language/scrambler.h"

namespace zentrik {

namespace {

constexpr std::string_view kCurrentMarker = "<v4ai>";
constexpr std::string_view kLegacyMarker = "<start>";
constexpr std::string_view kCrLf = "\r\n";

// Reads the byte as unsigned, so byte 0xE9 gives 233 whatever the signedness of char.
int code(char c) { return static_cast<unsigned char>(c); }

// Walks the lines of a file's bytes, numbering them from 1. Files come from
// editors and mail programs of every kind, so CR LF, LF and a lone CR all end a
// line; the current body does not care where its lines are cut.
class LineCursor {
public:
    explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::string_view> next() {
        if (pos_ >= bytes_.size()) return std::nullopt;
        ++number_;
        const std::size_t end = bytes_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) {
            const std::string_view line = bytes_.substr(pos_);
            pos_ = bytes_.size();
            return line;
        }
        const std::string_view line = bytes_.substr(pos_, end - pos_);
        // A CR counts as part of CR LF only when LF follows at once: "a\r\rb" gives "a", "", "b",
        // and "a\n" gives just "a".
        const bool crLf = bytes_[end] == '\r' && end + 1 < bytes_.size() && bytes_[end + 1] == '\n';
        pos_ = end + (crLf ? 2 : 1);
        return line;
    }
    std::size_t number() const { return number_; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
};

AiFileText readCurrentBody(LineCursor& lines) {
    std::string body;
    while (const auto line = lines.next()) body += *line;
    return {AiLayout::Current, unscrambleText(body)};
}

AiFileResult readLegacyBody(LineCursor& lines) {
    const auto offsetLine = lines.next();
    // When the offset line is missing, lines.number() is still the marker's line.
    if (!offsetLine) return AiFileError{{}, lines.number(), "the offset line after \"<start>\" is missing"};
    const auto k = legacyOffset(*offsetLine);
    if (!k) return AiFileError{{}, lines.number(), "the offset line is not a usable number"};
    AiFileText result{AiLayout::Legacy, {}};
    // The first bad field ends reading and is reported with the number of its data line.
    while (const auto line = lines.next())
        if (const std::optional<std::string> wrong = decodeLegacyLine(*line, *k, result.text))
            return AiFileError{{}, lines.number(), *wrong};
    return result;
}

}  // namespace

std::optional<AiLayout> markerLayout(std::string_view line) {
    // The line is trimmed and lower-cased first, so " <V4AI> " counts as the current marker.
    const std::string marker = toLower(trimBlanks(line));
    if (marker == kCurrentMarker) return AiLayout::Current;
    if (marker == kLegacyMarker) return AiLayout::Legacy;
    return std::nullopt;
}

// The offset line and the fields are read as the language reads numbers.
std::optional<double> legacyOffset(std::string_view line) {
    try {
        // An offset line "480" gives k = 7; k stays a double, so a fraction is kept.
        return textToNumber(line) - kLegacyBase;
    } catch (const StatementFailure&) {
        return std::nullopt;  // too large for any number
    }
}

std::optional<std::string> decodeLegacyLine(std::string_view line, double k, std::string& text) {
    for (std::size_t f = 0; f < kLegacyFieldsPerLine; ++f) {
        // Field f of the line; a short line gives short or empty fields.
        const std::size_t at = f * kLegacyFieldWidth;
        const std::string_view field = at < line.size() ? line.substr(at, kLegacyFieldWidth) : std::string_view();
        if (trimBlanks(field).empty()) continue;  // a blank field is the value 0: nothing
        // -1 stays when the field does not parse, so the range check below rejects it.
        double value = -1.0;
        try {
            // With k = 7, the field " 104" gives 97, an "a".
            value = roundHalfEven(textToNumber(field) - k);
        } catch (const StatementFailure&) {
        }
        if (!(value >= 0.0 && value <= 255.0)) return "field " + std::to_string(f + 1) + " is no character code";
        if (value != 0.0) text += static_cast<char>(static_cast<int>(value));
    }
    return std::nullopt;
}

AiFileResult parseAiFile(std::string_view bytes) {
    LineCursor lines(bytes);
    while (const auto line = lines.next()) {
        const auto layout = markerLayout(*line);
        if (!layout) continue;
        if (*layout == AiLayout::Legacy) return readLegacyBody(lines);
        return readCurrentBody(lines);
    }
    return AiFileError{{}, 0, std::string(kNoMarkerError)};
}

AiFileResult loadAiFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::error_code ec;
    // Only a regular file: a device or a pipe could be endless.
    if (!std::filesystem::is_regular_file(path, ec)) return AiFileError{file, 0, "no such file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return AiFileError{file, 0, "cannot be opened"};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return AiFileError{file, 0, "read error"};
    AiFileResult result = parseAiFile(bytes.str());
    // Only an error gets the file name; parseAiFile leaves it empty.
    if (auto* error = std::get_if<AiFileError>(&result)) error->file = file;
    return result;
}

std::string currentLayoutBytes(std::string_view plainText) {
    const std::string body = scrambleText(plainText);
    std::string out(kCurrentMarker);
    out += kCrLf;
    for (std::size_t at = 0; at < body.size(); at += kBodyLineLength) {
        // append clamps the count, so the last line holds what remains, under 75 characters when
        // the body length is not a multiple of 75.
        out.append(body, at, kBodyLineLength);
        out += kCrLf;
    }
    return out;
}

std::string legacyLayoutBytes(std::string_view plainText, int k) {
    std::string out(kLegacyMarker);
    out += kCrLf;
    out += numberToText(kLegacyBase + k);
    out += kCrLf;
    // Only leading ' ' blanks are dropped, not tabs; all-blank text encodes just the CR LF.
    const std::size_t start = plainText.find_first_not_of(' ');
    std::string encoded(start == std::string_view::npos ? std::string_view() : plainText.substr(start));
    encoded += kCrLf;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        std::string field = " ";
        // Each field is a blank, then the code plus k: k = 7 and "a" give " 104". The largest, 255
        // + 20, still fits four characters.
        field += std::to_string(k + code(encoded[i]));
        out += padCut(field, kLegacyFieldWidth);
        // A line ends after every 15th field and after the last: 20 characters give lines of 15
        // and 5 fields.
        if ((i + 1) % kLegacyFieldsPerLine == 0 || i + 1 == encoded.size()) out += kCrLf;
    }
    out += kCrLf;  // the closing empty line
    return out;
}

std::string aiFileBytes(std::string_view plainText, AiLayout layout, Random& random) {
    if (layout == AiLayout::Current) return currentLayoutBytes(plainText);
    // Reseeding right before the draw makes k depend on the clock.
    random.reseedFromClock();
    return legacyLayoutBytes(plainText, random.uniform(kLegacyOffsetMin, kLegacyOffsetMax));
}

std::optional<std::string> writeAiFile(const std::filesystem::path& path, std::string_view plainText,
                                       AiLayout layout, Random& random) {
    return replaceFile(path, aiFileBytes(plainText, layout, random));
}

AiLayout saveLayout(std::string_view saveAsValue) {
    // Case matters: "low" selects the current layout.
    return saveAsValue == "Low" ? AiLayout::Legacy : AiLayout::Current;
}

}  // namespace zentrik
