// The language server's message reader and its server on any bytes an
// editor could send: the bytes are framed (the first byte says in what
// pieces they arrive), every body is parsed and served against a program
// that the input also edits. A crash, a hang or an exception is a fault.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "language_server.h"
#include "message_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    zentrik::lsp::LanguageServer server({}, [](const nlohmann::json& message) {
        (void)message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
    server.handle({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"}, {"params", nlohmann::json::object()}});
    zentrik::lsp::MessageReader reader;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        reader.feed(bytes.substr(at, piece));
        while (std::optional<zentrik::lsp::Frame> frame = reader.next()) {
            if (!frame->error.empty()) continue;
            const nlohmann::json message = nlohmann::json::parse(frame->body, nullptr, false);
            if (!message.is_discarded()) server.handle(message);
        }
        server.publishDiagnostics();
    }
    return 0;
}
