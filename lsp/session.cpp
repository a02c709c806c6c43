/*
 * Drives the server from a blocking read loop. Each read of up to 64 KiB is fed to a
 * MessageReader, and every complete frame it then holds is parsed before any of them is
 * dispatched. They are then dispatched in arrival order. A frame that cannot be framed or parsed
 * gets a parse-error reply at once, and a request whose id a "$/cancelRequest" of the same batch
 * names goes to `cancel` instead of `handle`. The server's exit code is checked after every
 * message, and diagnostics are published once per batch.
 */
#include "session.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <vector>

#include "message_reader.h"

namespace zentrik::lsp {

using nlohmann::json;

namespace {

// The most bytes taken by one read call; a read may return fewer, and the loop handles whatever
// count comes back.
constexpr std::size_t kReadSize = 1 << 16;

// Loops because `write` may accept only part of the bytes; an interrupted call (EINTR) is retried,
// and any other failure or a zero-byte write drops the rest without reporting it.
void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // the editor has gone; what it would read is lost anyway
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// A message as read: parsed, or the reason it could not be.
struct Incoming {
    json message;
    std::string error;
    // Nonzero only for a frame that could not be used; `message` is then null and `error` holds
    // the reason.
    int code = 0;
};

// Drains the reader: `next()` yields frames until no complete one is left, so the result holds, in
// order, every message the bytes fed so far complete.
std::vector<Incoming> readMessages(MessageReader& reader) {
    std::vector<Incoming> out;
    while (std::optional<Frame> frame = reader.next()) {
        if (!frame->error.empty()) {
            out.push_back({nullptr, frame->error, kParseError});
            continue;
        }
        try {
            out.push_back({json::parse(frame->body), {}, 0});
        } catch (const json::parse_error& e) {
            out.push_back({nullptr, e.what(), kParseError});
        }
    }
    return out;
}

bool isRequest(const json& message) {
    return message.is_object() && message.contains("id") && message.contains("method");
}

// The ids of the requests the messages cancel.
std::vector<json> cancelledIds(const std::vector<Incoming>& messages) {
    // Ids are collected as JSON values and compared as such, so an id 1 and an id "1" are
    // different requests.
    std::vector<json> ids;
    for (const Incoming& m : messages)
        if (m.message.is_object() && m.message.value("method", json()) == "$/cancelRequest" &&
            m.message.contains("params") && m.message["params"].is_object() && m.message["params"].contains("id"))
            ids.push_back(m.message["params"]["id"]);
    return ids;
}

}  // namespace

// A compact dump in which invalid UTF-8 inside strings is replaced by U+FFFD instead of throwing;
// Content-Length counts the bytes of the body, not its characters.
std::string framed(const json& message) {
    const std::string body = message.dump(-1, ' ', false, json::error_handler_t::replace);
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

int runSession(int inFd, int outFd, GameKnowledge game) {
    LanguageServer server(std::move(game), [&](const json& message) { writeAll(outFd, framed(message)); });
    MessageReader reader;
    std::vector<char> buffer(kReadSize);
    for (;;) {
        const ssize_t got = ::read(inFd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return 1;  // the editor went away without "exit"
        reader.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        const std::vector<Incoming> messages = readMessages(reader);
        const std::vector<json> cancelled = cancelledIds(messages);
        for (const Incoming& m : messages) {
            if (m.code != 0) {
                // A frame that failed to parse cannot be tied to a request, so its reply carries a
                // null id.
                writeAll(outFd, framed(errorReply(nullptr, m.code, m.error)));
            } else if (isRequest(m.message) &&
                       std::find(cancelled.begin(), cancelled.end(), m.message["id"]) != cancelled.end()) {
                // A request cancelled by a message of the same batch is never passed to `handle`.
                server.cancel(m.message);
            } else {
                server.handle(m.message);
            }
            // Checked after each message, so any messages behind "exit" in the same batch are
            // never served.
            if (server.exitCode()) return *server.exitCode();
        }
        // Called once per batch, after every message of it is served, so several edits arriving in
        // one read lead to a single call.
        server.publishDiagnostics();
    }
}

}  // namespace zentrik::lsp
