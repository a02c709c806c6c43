#pragma once
// The framing of the language server protocol: every message is a header
// ("Content-Length: N", CR LF, more headers, an empty line) and N bytes of
// JSON. The reader takes bytes as they come from the editor, in pieces of any
// size, and hands back whole message bodies. A broken header is reported and
// passed over, so one bad message never stops the server.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zentrik::lsp {

struct Frame {
    std::string body;   // the JSON text of one message
    std::string error;  // set instead when the header could not be read
};

class MessageReader {
public:
    // Bodies longer than this are refused and their bytes passed over.
    static constexpr std::size_t kMaxBody = 256u << 20;
    // A header that has not ended after this many bytes is refused.
    static constexpr std::size_t kMaxHeader = 8192;

    void feed(std::string_view bytes);
    // The next whole message, or nothing until more bytes arrive.
    std::optional<Frame> next();

private:
    std::optional<Frame> readHeader();

    std::string buffer_;
    std::size_t start_ = 0;       // where the unread bytes of the buffer begin
    std::size_t bodyLength_ = 0;  // of the message whose header has been read
    bool inBody_ = false;
    std::size_t skipping_ = 0;  // bytes of a refused body still to pass over
};

}  // namespace zentrik::lsp
