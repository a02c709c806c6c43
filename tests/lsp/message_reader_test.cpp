// The framing of messages, fed all at once and byte by byte.

#include "message_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrik::test {
namespace {

// What the reader makes of a stream: each body, or "!" and the error.
std::vector<std::string> framesOf(const std::string& stream, std::size_t piece) {
    // Uses a fresh reader per call, so no state carries over from one stream or piece size to the
    // next.
    lsp::MessageReader reader;
    std::vector<std::string> out;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        reader.feed(std::string_view(stream).substr(at, piece));
        while (std::optional<lsp::Frame> f = reader.next()) out.push_back(f->error.empty() ? f->body : "!" + f->error);
    }
    return out;
}

// A body shorter than its length gives no frame yet; a bad header yields one error frame, and
// reading goes on with the next message, as the "no length" case shows.
TEST(LspMessageReader, FramesMessages) {
    const struct {
        const char* name;
        std::string stream;
        std::vector<std::string> expected;
    } cases[] = {
        {"two messages", "Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]", {"{}", "[1]"}},
        {"more headers, any case, blank padding", "content-type: utf-8\r\nCONTENT-LENGTH:  4 \r\n\r\nnull", {"null"}},
        {"line feeds alone", "Content-Length: 2\n\n{}", {"{}"}},
        {"an empty body", "Content-Length: 0\r\n\r\n", {""}},
        {"a body not yet whole", "Content-Length: 10\r\n\r\n{}", {}},
        {"no length", "X: 1\r\n\r\nContent-Length: 1\r\n\r\n1", {"!header without a valid Content-Length", "1"}},
        {"a length that is no number", "Content-Length: -1\r\n\r\n", {"!header without a valid Content-Length"}},
        {"a length past any number",
         "Content-Length: 99999999999999999999999\r\n\r\n",
         {"!header without a valid Content-Length"}},
        {"a body too long is passed over", "Content-Length: 999999999999\r\n\r\nabc", {"!message too long"}},
        {"a header that never ends", std::string(9000, 'x'), {"!header too long"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A piece longer than the stream feeds it all at once, while one-byte pieces split every
        // header and body; both must yield the same frames.
        EXPECT_EQ(framesOf(c.stream, c.stream.size() + 1), c.expected);
        EXPECT_EQ(framesOf(c.stream, 1), c.expected);
    }
}

}  // namespace
}  // namespace zentrik::test
