#pragma once
// The two layouts of a program file, read and written in this one place.
//
// Current layout: any lines, the marker line "<v4ai>", then the scrambled text
// cut into lines of 75 characters. Legacy layout: any lines, the marker
// "<start>", an offset line (kLegacyBase + k, k drawn 1..20 at every save), then
// lines of up to fifteen 4-character fields, each the code of one character plus
// k. Lines before the marker are ignored; the first marker found decides the
// layout. Readers give back the text the file holds; cutting it into program
// lines is the loader's business (program_loader).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zentrik {
class Random;

enum class AiLayout { Current, Legacy };

inline constexpr int kLegacyBase = 473;
inline constexpr std::size_t kBodyLineLength = 75;
inline constexpr std::size_t kLegacyFieldsPerLine = 15;
inline constexpr std::size_t kLegacyFieldWidth = 4;
inline constexpr int kLegacyOffsetMin = 1;
inline constexpr int kLegacyOffsetMax = 20;
inline constexpr std::string_view kNoMarkerError = "no \"<v4ai>\" or \"<start>\" marker line";

// What a file holds. Current layout: the unscrambled body (the body itself when
// it does not unscramble). Legacy layout: every decoded character in order, CR
// and LF included, the value 0 left out.
struct AiFileText {
    AiLayout layout = AiLayout::Current;
    std::string text;
};

// Why a file could not be read: the file (empty when only bytes were given),
// the file line concerned (0 for none) and what was wrong.
struct AiFileError {
    std::string file;
    std::size_t line = 0;
    std::string what;
};

using AiFileResult = std::variant<AiFileText, AiFileError>;

// Reads a file's bytes. CR LF, LF and a lone CR all end a file line.
AiFileResult parseAiFile(std::string_view bytes);
// Reads the file at `path`; a path that is not a readable regular file is an error.
AiFileResult loadAiFile(const std::filesystem::path& path);

std::string currentLayoutBytes(std::string_view plainText);
// The legacy bytes with offset k (1..20, so that every field fits its 4
// characters); the encoded text is the plain text without
// its leading blanks, followed by one more CR LF.
std::string legacyLayoutBytes(std::string_view plainText, int k);
// The bytes a save writes; the legacy layout reseeds `random` from the clock
// and draws k from it.
std::string aiFileBytes(std::string_view plainText, AiLayout layout, Random& random);

// Writes the file through a temporary file in the same directory that is then
// renamed over it, so a failed save never leaves a half-written program.
// Returns the reason when the file could not be written.
std::optional<std::string> writeAiFile(const std::filesystem::path& path, std::string_view plainText,
                                       AiLayout layout, Random& random);

// The pieces of a reading that the streaming reader (ai_file_stream) shares:
// the layout a marker line names; the legacy offset k of an offset line;
// the characters of one legacy data line appended to `text`, or why a field
// is no character code.
std::optional<AiLayout> markerLayout(std::string_view line);
std::optional<double> legacyOffset(std::string_view line);
std::optional<std::string> decodeLegacyLine(std::string_view line, double k, std::string& text);

// The save layout chosen by the configuration value of "SaveAs=": exactly "Low"
// selects the legacy layout.
AiLayout saveLayout(std::string_view saveAsValue);

}  // namespace zentrik
