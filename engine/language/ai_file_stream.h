#pragma once
// Reading a program file piece by piece, as a battle loads it and as verify
// checks it. A program holds 2002 lines, but its file may be far larger;
// reading it whole, then joining and unscrambling the body, would hold it
// several times over. Here the file is read in blocks, at most one file line
// is held at a time, and the current layout's body is unscrambled as it
// streams by, so memory stays small whatever the file's size.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "language/ai_file.h"
#include "language/scrambler.h"

namespace zentrik {

class AiFileStream {
public:
    // Opens the file and reads up to its marker line; error() says why when it cannot.
    explicit AiFileStream(const std::filesystem::path& path);

    const std::optional<AiFileError>& error() const { return error_; }
    AiLayout layout() const { return layout_; }
    // Replaces `text` with the next piece of what the file holds (the text
    // loadAiFile gives); false at the end of the file or on an error.
    bool next(std::string& text);
    // False once a current body turned out not to unscramble: what it holds is
    // then the body itself, which has no line end, and the pieces so far are void.
    bool unscrambled() const { return unscrambled_; }

private:
    // The next file line (CR LF, LF or a lone CR ends one), valid until the next read.
    std::optional<std::string_view> nextLine();
    // Whatever bytes follow, line ends and all; empty at the end of the file.
    std::string_view nextBytes();
    bool readBlock();
    void fail(std::size_t line, std::string what);
    bool nextLegacyLine(std::string& text);
    bool nextCurrentPiece(std::string& text);

    std::string file_;
    std::ifstream in_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool atEnd_ = false;
    std::size_t lineNumber_ = 0;
    AiLayout layout_ = AiLayout::Current;
    double legacyOffset_ = 0;
    Unscrambler unscrambler_;
    bool unscrambled_ = true;
    bool finished_ = false;
    std::optional<AiFileError> error_;
};

}  // namespace zentrik
