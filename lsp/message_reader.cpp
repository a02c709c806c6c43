/*
 * Cuts the editor's byte stream into message bodies: feed appends bytes to one buffer, and next
 * reads a header, then waits until the whole body it announced has been buffered. start_ marks how
 * much of the buffer has been used, inBody_ and bodyLength_ keep a read header across calls until
 * its body is complete, and skipping_ drops a refused body's bytes as they arrive. Each call to
 * next gives at most one frame, so several messages fed at once take as many calls.
 */
#include "message_reader.h"

#include <algorithm>
#include <charconv>

#include "util/text_util.h"

namespace zentrik::lsp {

namespace {

constexpr std::string_view kLengthHeader = "content-length";

// Where the header block that starts at `from` ends (just past its empty
// line), or npos. Editors end header lines with CR LF; a bare LF is taken too.
std::size_t headerEnd(const std::string& buffer, std::size_t from) {
    // Looks for a line feed that is followed at once by another line feed or by CR LF. For
    // "Content-Length: 2\r\n\r\n" the LF at 18 is followed by CR LF at 19, so the block ends at
    // 21, where the body starts. A block whose last bytes have not come yet gives npos, and the
    // caller waits for more.
    for (std::size_t i = buffer.find('\n', from); i != std::string::npos; i = buffer.find('\n', i + 1)) {
        const std::size_t next = i + 1;
        if (next < buffer.size() && buffer[next] == '\n') return next + 1;
        if (next + 1 < buffer.size() && buffer[next] == '\r' && buffer[next + 1] == '\n') return next + 2;
    }
    return std::string::npos;
}

// The value of Content-Length in a header block, when it is one whole number.
std::optional<std::size_t> contentLength(std::string_view header) {
    std::optional<std::size_t> length;
    while (!header.empty()) {
        const std::size_t end = std::min(header.find('\n'), header.size());
        std::string_view line = header.substr(0, end);
        header.remove_prefix(std::min(end + 1, header.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // Names match without regard to case. A line with no colon, such as the block's closing
        // empty line, is passed over. When the header repeats, the last valid value wins, but any
        // value that is not all digits refuses the whole header.
        if (toLower(trimBlanks(line.substr(0, colon))) != kLengthHeader) continue;
        const std::string value = trimBlanks(line.substr(colon + 1));
        std::size_t n = 0;
        const auto [end_, error] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (error != std::errc() || end_ != value.data() + value.size() || value.empty()) return std::nullopt;
        length = n;
    }
    return length;
}

}  // namespace

void MessageReader::feed(std::string_view bytes) {
    if (skipping_ > 0) {
        const std::size_t skipped = std::min(skipping_, bytes.size());
        skipping_ -= skipped;
        bytes.remove_prefix(skipped);
    }
    // Bytes already read are dropped before the buffer grows.
    if (start_ > 0 && start_ * 2 >= buffer_.size()) {
        // Erasing only once the used part is at least half the buffer keeps each byte from being
        // moved more than a few times.
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<Frame> MessageReader::next() {
    if (!inBody_) {
        std::optional<Frame> refused = readHeader();
        // A refusal is returned as a frame of its own. A header still incomplete leaves inBody_
        // false, and no frame is given.
        if (refused || !inBody_) return refused;
    }
    if (buffer_.size() - start_ < bodyLength_) return std::nullopt;
    Frame frame{buffer_.substr(start_, bodyLength_), {}};
    start_ += bodyLength_;
    inBody_ = false;
    return frame;
}

std::optional<Frame> MessageReader::readHeader() {
    // Blank lines between messages are no header.
    while (start_ < buffer_.size() && (buffer_[start_] == '\r' || buffer_[start_] == '\n')) ++start_;
    if (start_ == buffer_.size()) return std::nullopt;
    const std::size_t end = headerEnd(buffer_, start_);
    if (end == std::string::npos) {
        if (buffer_.size() - start_ <= kMaxHeader) return std::nullopt;
        buffer_.clear();
        start_ = 0;
        return Frame{{}, "header too long"};
    }
    const std::optional<std::size_t> length = contentLength(std::string_view(buffer_).substr(start_, end - start_));
    start_ = end;
    if (!length) return Frame{{}, "header without a valid Content-Length"};
    // The refused body's bytes that are already buffered are passed over now. The rest are counted
    // in skipping_ and cut from later feeds, so they are never read as a header.
    if (*length > kMaxBody) {
        const std::size_t buffered = std::min(*length, buffer_.size() - start_);
        start_ += buffered;
        skipping_ = *length - buffered;
        return Frame{{}, "message too long"};
    }
    bodyLength_ = *length;
    inBody_ = true;
    return std::nullopt;
}

}  // namespace zentrik::lsp
