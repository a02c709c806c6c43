/*
 * Reads a program file through a byte buffer. The constructor checks for a regular file, opens it
 * and passes over lines until markerLayout recognises one; for the legacy layout it also takes the
 * offset from the line after the marker. Each call of next() then gives either one decoded legacy
 * line or one block of the current body, which is fed to unscrambler_ with its line ends dropped.
 * readBlock refills buffer_ after dropping what pos_ has passed, and fail keeps only the first
 * error and ends the stream.
 */
#include "language/ai_file_stream.h"

#include <system_error>

namespace zentrik {

namespace {
// Bytes asked of each read. A line longer than this makes buffer_ grow, since readBlock keeps the
// part not yet read.
constexpr std::size_t kBlockSize = 1 << 16;
}  // namespace

AiFileStream::AiFileStream(const std::filesystem::path& path) : file_(path.string()) {
    // The error_code overload reports a failing check through ec instead of throwing.
    std::error_code ec;
    // Only a regular file: a device or a pipe could be endless.
    if (!std::filesystem::is_regular_file(path, ec)) {
        fail(0, "no such file");
        return;
    }
    in_.open(path, std::ios::binary);
    if (!in_) {
        fail(0, "cannot be opened");
        return;
    }
    while (const auto line = nextLine()) {
        if (const auto layout = markerLayout(*line)) {
            layout_ = *layout;
            // For the current layout the body starts right after the marker line, at pos_.
            if (layout_ == AiLayout::Current) return;
            const auto offsetLine = nextLine();
            const auto k = offsetLine ? legacyOffset(*offsetLine) : std::nullopt;
            if (k) legacyOffset_ = *k;
            else if (!offsetLine) fail(lineNumber_, "the offset line after \"<start>\" is missing");
            else fail(lineNumber_, "the offset line is not a usable number");
            return;
        }
    }
    // Reaching here means no marker was found. A read error already recorded keeps its own
    // message, because fail keeps the first one.
    if (!error_) fail(0, std::string(kNoMarkerError));
}

void AiFileStream::fail(std::size_t line, std::string what) {
    // Once finished_ is set, next() returns false without reading.
    if (!error_) error_ = AiFileError{file_, line, std::move(what)};
    finished_ = true;
}

bool AiFileStream::readBlock() {
    if (atEnd_) return false;
    // Dropping the consumed bytes invalidates every line view handed out before.
    buffer_.erase(0, pos_);
    pos_ = 0;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kBlockSize);
    in_.read(buffer_.data() + had, static_cast<std::streamsize>(kBlockSize));
    buffer_.resize(had + static_cast<std::size_t>(in_.gcount()));
    if (in_.bad()) fail(0, "read error");
    // A short read sets eofbit or failbit, so the end is noted once and later calls read nothing
    // more.
    if (!in_) atEnd_ = true;
    return buffer_.size() > had;
}

std::optional<std::string_view> AiFileStream::nextLine() {
    for (;;) {
        const std::size_t end = buffer_.find_first_of("\r\n", pos_);
        // A CR at the end of what is read may be the first half of a CR LF.
        const bool complete = end != std::string::npos && (end + 1 < buffer_.size() || buffer_[end] == '\n' || atEnd_);
        if (complete) {
            ++lineNumber_;
            const std::string_view line(buffer_.data() + pos_, end - pos_);
            const bool crLf = buffer_[end] == '\r' && end + 1 < buffer_.size() && buffer_[end + 1] == '\n';
            pos_ = end + (crLf ? 2 : 1);
            return line;
        }
        // When no block came but a line end was seen, atEnd_ is now set, so the next round counts
        // that CR as complete.
        if (readBlock() || end != std::string::npos) continue;  // at the end a CR is a whole line end
        if (pos_ >= buffer_.size() || error_) return std::nullopt;
        ++lineNumber_;  // the last line, without a line end
        const std::string_view line(buffer_.data() + pos_, buffer_.size() - pos_);
        pos_ = buffer_.size();
        return line;
    }
}

std::string_view AiFileStream::nextBytes() {
    if (pos_ >= buffer_.size() && !readBlock()) return {};
    const std::string_view bytes(buffer_.data() + pos_, buffer_.size() - pos_);
    pos_ = buffer_.size();
    return bytes;
}

bool AiFileStream::nextLegacyLine(std::string& text) {
    const auto line = nextLine();
    if (!line) return false;
    // decodeLegacyLine gives a message when the line cannot be decoded, and it is reported with
    // this line's number.
    if (std::optional<std::string> wrong = decodeLegacyLine(*line, legacyOffset_, text)) {
        fail(lineNumber_, std::move(*wrong));
        return false;
    }
    return true;
}

// The body's lines are joined with nothing between them: line ends carry no meaning.
bool AiFileStream::nextCurrentPiece(std::string& text) {
    std::string_view bytes = nextBytes();
    if (error_) return false;
    // With no bytes left, finish adds the unscrambler's last text, and its result says whether the
    // body unscrambled.
    if (bytes.empty()) {
        unscrambled_ = unscrambler_.finish(text);
        return false;
    }
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        if (!unscrambler_.feed(bytes.substr(0, end), text)) {
            unscrambled_ = false;
            return false;
        }
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return true;
}

bool AiFileStream::next(std::string& text) {
    text.clear();
    if (finished_) return false;
    const bool more = layout_ == AiLayout::Legacy ? nextLegacyLine(text) : nextCurrentPiece(text);
    if (!more) finished_ = true;
    // The final call may still hand back text, such as what finish appended, while ending the
    // stream.
    return more || !text.empty();
}

}  // namespace zentrik
