#pragma once
// The language server's state and its answers: the open programs, the
// protocol's life cycle (initialize, shutdown, exit) and one handler per
// method, looked up in a table. Messages come in already parsed; replies and
// notifications go out through `send`. Nothing a message holds makes it fail:
// a bad request gets the protocol's error reply and the server goes on.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "program_analysis.h"
#include "program_answers.h"
#include "text_document.h"

namespace zentrik::lsp {

// The protocol's error codes.
enum ErrorCode {
    kParseError = -32700,
    kInvalidRequest = -32600,
    kMethodNotFound = -32601,
    kInvalidParams = -32602,
    kInternalError = -32603,
    kServerNotInitialized = -32002,
    kRequestCancelled = -32800,
};

nlohmann::json errorReply(const nlohmann::json& id, int code, const std::string& message);

class LanguageServer {
public:
    using Send = std::function<void(const nlohmann::json&)>;
    LanguageServer(GameKnowledge game, Send send);

    // One message: a request (answered through `send`), a notification or a
    // reply to the server (ignored).
    void handle(const nlohmann::json& message);
    // Answers a request the editor cancelled before it was served.
    void cancel(const nlohmann::json& request);
    // Sends the diagnostics of the programs changed since the last call.
    void publishDiagnostics();

    // Set once "exit" has come: 0 after "shutdown", 1 without.
    std::optional<int> exitCode() const { return exitCode_; }

private:
    struct OpenProgram {
        TextDocument document;
        long long version = 0;
        std::optional<ProgramAnalysis> analysis;  // of the current version, worked out when first asked
        bool changed = true;
    };
    using Request = nlohmann::json (LanguageServer::*)(const nlohmann::json& params);
    using Notification = void (LanguageServer::*)(const nlohmann::json& params);

    void request(const nlohmann::json& id, const std::string& method, const nlohmann::json& params);
    void notification(const std::string& method, const nlohmann::json& params);

    nlohmann::json initialize(const nlohmann::json& params);
    nlohmann::json shutdown(const nlohmann::json& params);
    nlohmann::json completion(const nlohmann::json& params);
    nlohmann::json hover(const nlohmann::json& params);
    nlohmann::json definition(const nlohmann::json& params);
    nlohmann::json references(const nlohmann::json& params);
    nlohmann::json documentSymbol(const nlohmann::json& params);
    nlohmann::json semanticTokensFull(const nlohmann::json& params);
    nlohmann::json semanticTokensRange(const nlohmann::json& params);

    void initialized(const nlohmann::json& params);
    void didOpen(const nlohmann::json& params);
    void didChange(const nlohmann::json& params);
    void didClose(const nlohmann::json& params);
    void exit(const nlohmann::json& params);

    OpenProgram& program(const nlohmann::json& params);
    const ProgramAnalysis& analysis(OpenProgram& program);

    static const std::map<std::string, Request>& requests();
    static const std::map<std::string, Notification>& notifications();

    GameKnowledge game_;
    Send send_;
    std::map<std::string, OpenProgram> programs_;
    std::set<std::string> closed_;  // programs closed since diagnostics were last sent
    bool initialized_ = false;
    bool shutDown_ = false;
    std::optional<int> exitCode_;
};

}  // namespace zentrik::lsp
