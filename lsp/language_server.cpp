/*
 * Serves the Language Server Protocol over JSON-RPC messages handed to handle(). Each message is
 * checked, then routed by its method name through one of two tables: requests, which are answered
 * through send_, or notifications, which are not. Requests other than initialize are refused until
 * initialize has run, and every request is refused after shutdown. Open programs are kept by URI
 * with a cached analysis that each change discards. publishDiagnostics() sends findings only for
 * programs changed since its last call and empties the lists of closed ones. Handlers signal bad
 * input by throwing, and request() turns that into an error reply.
 */
#include "language_server.h"

namespace zentrik::lsp {

using nlohmann::json;

namespace {

// The protocol's value for incremental text sync, where each change carries a range.
constexpr int kIncrementalSync = 2;

// A request the server cannot serve, with the protocol's error code.
struct RequestError {
    // Thrown by handlers; request() sends it as an error reply and notification() swallows it.
    int code;
    std::string message;
};

}  // namespace

// The error object nests code and message under "error"; the id is null when the message's own id
// could not be used.
json errorReply(const json& id, int code, const std::string& message) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

LanguageServer::LanguageServer(GameKnowledge game, Send send) : game_(std::move(game)), send_(std::move(send)) {}

const std::map<std::string, LanguageServer::Request>& LanguageServer::requests() {
    // Built once on first use; it maps each method name to the member that answers it.
    static const std::map<std::string, Request> table = {
        {"initialize", &LanguageServer::initialize},
        {"shutdown", &LanguageServer::shutdown},
        {"textDocument/completion", &LanguageServer::completion},
        {"textDocument/hover", &LanguageServer::hover},
        {"textDocument/definition", &LanguageServer::definition},
        {"textDocument/references", &LanguageServer::references},
        {"textDocument/documentSymbol", &LanguageServer::documentSymbol},
        {"textDocument/semanticTokens/full", &LanguageServer::semanticTokensFull},
        {"textDocument/semanticTokens/range", &LanguageServer::semanticTokensRange},
    };
    return table;
}

const std::map<std::string, LanguageServer::Notification>& LanguageServer::notifications() {
    static const std::map<std::string, Notification> table = {
        {"initialized", &LanguageServer::initialized},
        {"textDocument/didOpen", &LanguageServer::didOpen},
        {"textDocument/didChange", &LanguageServer::didChange},
        {"textDocument/didClose", &LanguageServer::didClose},
        {"exit", &LanguageServer::exit},
    };
    return table;
}

void LanguageServer::handle(const json& message) {
    if (!message.is_object()) return send_(errorReply(nullptr, kInvalidRequest, "a message is a JSON object"));
    const bool hasId = message.contains("id");
    const json id = hasId ? message["id"] : json();
    // Ids must be integers or strings; anything else cannot be echoed back.
    if (hasId && !id.is_number_integer() && !id.is_string())
        return send_(errorReply(nullptr, kInvalidRequest, "a request's id is a number or a text"));
    const auto method = message.find("method");
    if (method == message.end()) {
        // A reply to the server: it asks nothing, so it expects none.
        if (!hasId || message.contains("result") || message.contains("error")) return;
        return send_(errorReply(id, kInvalidRequest, "a request names its method"));
    }
    if (!method->is_string()) {
        // A message without an id is a notification and gets no error.
        if (hasId) send_(errorReply(id, kInvalidRequest, "a method is a text"));
        return;
    }
    // Missing params default to an empty object, so handlers can use value().
    const json params = message.value("params", json::object());
    if (hasId)
        request(id, method->get<std::string>(), params);
    else
        notification(method->get<std::string>(), params);
}

void LanguageServer::request(const json& id, const std::string& method, const json& params) {
    const auto handler = requests().find(method);
    // Unknown methods are reported before the initialization check, so they get MethodNotFound
    // even before initialize.
    if (handler == requests().end()) return send_(errorReply(id, kMethodNotFound, "no such method: " + method));
    if (!initialized_ && method != "initialize")
        return send_(errorReply(id, kServerNotInitialized, "the server has not been initialized"));
    if (shutDown_) return send_(errorReply(id, kInvalidRequest, "the server is shutting down"));
    try {
        // Handlers that read params with at() or get() throw json exceptions for missing or
        // mistyped fields, and those are reported as InvalidParams.
        send_({{"jsonrpc", "2.0"}, {"id", id}, {"result", (this->*handler->second)(params)}});
    } catch (const RequestError& e) {
        send_(errorReply(id, e.code, e.message));
    } catch (const json::exception& e) {
        send_(errorReply(id, kInvalidParams, e.what()));
    }
}

void LanguageServer::notification(const std::string& method, const json& params) {
    const auto handler = notifications().find(method);
    // Notifications the server does not know (and "$/cancelRequest" of a request
    // already answered) need no answer and get none.
    if (handler == notifications().end()) return;
    // Before initialize, only exit is acted on.
    if (!initialized_ && method != "exit") return;
    try {
        (this->*handler->second)(params);
    } catch (const RequestError&) {
        // a change to a program never opened: nothing to change
    } catch (const json::exception&) {
        // a notification cannot be answered, not even with an error
    }
}

void LanguageServer::cancel(const json& request) {
    // at() throws when the cancelled request has no id.
    send_(errorReply(request.at("id"), kRequestCancelled, "cancelled"));
}

json LanguageServer::initialize(const json&) {
    // A second initialize is refused, and initialized_ stays as it is.
    if (initialized_) throw RequestError{kInvalidRequest, "the server has been initialized already"};
    initialized_ = true;
    // Positions are counted in UTF-16 units, and completion is also offered after '~' and '#'.
    return {{"capabilities",
             {{"positionEncoding", "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", kIncrementalSync}}},
              {"completionProvider", {{"triggerCharacters", {"~", "#"}}}},
              {"hoverProvider", true},
              {"definitionProvider", true},
              {"referencesProvider", true},
              {"documentSymbolProvider", true},
              {"semanticTokensProvider", {{"legend", semanticTokenLegend()}, {"full", true}, {"range", true}}}}},
            {"serverInfo", {{"name", "zentrik-lsp"}, {"version", ZENTRIK_VERSION}}}};
}

json LanguageServer::shutdown(const json&) {
    shutDown_ = true;
    // The result of shutdown is null.
    return nullptr;
}

void LanguageServer::initialized(const json&) {}

// Exiting after shutdown gives exit code 0; exiting without it gives 1.
void LanguageServer::exit(const json&) { exitCode_ = shutDown_ ? 0 : 1; }

LanguageServer::OpenProgram& LanguageServer::program(const json& params) {
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    const auto found = programs_.find(uri);
    // In a notification this error is swallowed, so a change to an unknown document is dropped.
    if (found == programs_.end()) throw RequestError{kInvalidParams, "no open document " + uri};
    return found->second;
}

const ProgramAnalysis& LanguageServer::analysis(OpenProgram& program) {
    // The analysis is computed on first use and kept until the text changes.
    if (!program.analysis) program.analysis = analyseProgram(program.document);
    return *program.analysis;
}

void LanguageServer::didOpen(const json& params) {
    const json& document = params.at("textDocument");
    const std::string uri = document.at("uri").get<std::string>();
    // operator[] creates the entry, or reuses the existing one for a URI opened twice.
    OpenProgram& program = programs_[uri];
    program.document.replaceAll(document.at("text").get<std::string>());
    // A missing version becomes 0.
    program.version = document.value("version", 0LL);
    program.analysis.reset();
    program.changed = true;
    // A pending close would otherwise clear the fresh findings of a reopened URI.
    closed_.erase(uri);
}

void LanguageServer::didChange(const json& params) {
    OpenProgram& program = this->program(params);
    // Changes apply in order, each range counted against the text left by the one before; a change
    // without a range replaces the whole text.
    for (const json& change : params.at("contentChanges")) {
        const std::string text = change.at("text").get<std::string>();
        if (change.contains("range"))
            program.document.replace(positionFrom(change["range"].at("start")), positionFrom(change["range"].at("end")),
                                     text);
        else
            program.document.replaceAll(text);
    }
    // Without a version, the old one is kept.
    program.version = params.at("textDocument").value("version", program.version);
    program.analysis.reset();
    program.changed = true;
}

void LanguageServer::didClose(const json& params) {
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    // Only an open URI is queued for clearing.
    if (programs_.erase(uri) > 0) closed_.insert(uri);
}

void LanguageServer::publishDiagnostics() {
    const auto publish = [&](const std::string& uri, json diagnostics, std::optional<long long> version) {
        json params = {{"uri", uri}, {"diagnostics", std::move(diagnostics)}};
        if (version) params["version"] = *version;
        send_({{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", std::move(params)}});
    };
    // A closed program's findings leave the editor's problem list.
    for (const std::string& uri : closed_) publish(uri, json::array(), std::nullopt);
    // Each closed URI is cleared once, then forgotten.
    closed_.clear();
    for (auto& [uri, program] : programs_) {
        if (!program.changed) continue;
        // The flag is cleared so unchanged programs are skipped on the next call.
        program.changed = false;
        publish(uri, lsp::diagnostics(program.document, analysis(program)), program.version);
    }
}

json LanguageServer::completion(const json& params) {
    OpenProgram& p = program(params);
    return lsp::completion(p.document, analysis(p), game_);
}

json LanguageServer::hover(const json& params) {
    return lsp::hover(program(params).document, positionFrom(params.at("position")), game_);
}

json LanguageServer::definition(const json& params) {
    OpenProgram& p = program(params);
    return lsp::definition(params.at("textDocument").at("uri").get<std::string>(), p.document, analysis(p),
                           positionFrom(params.at("position")));
}

json LanguageServer::references(const json& params) {
    OpenProgram& p = program(params);
    // includeDeclaration defaults to false when the context is absent.
    const bool declaration = params.value("context", json::object()).value("includeDeclaration", false);
    return lsp::references(params.at("textDocument").at("uri").get<std::string>(), p.document, analysis(p),
                           positionFrom(params.at("position")), declaration);
}

json LanguageServer::documentSymbol(const json& params) {
    OpenProgram& p = program(params);
    return documentSymbols(p.document, analysis(p));
}

json LanguageServer::semanticTokensFull(const json& params) {
    const TextDocument& document = program(params).document;
    // The full request covers every line, from 0 up to lineCount.
    return semanticTokens(document, 0, document.lineCount());
}

json LanguageServer::semanticTokensRange(const json& params) {
    const TextDocument& document = program(params).document;
    const json& range = params.at("range");
    // Only the lines of the range are used; character positions are ignored.
    return semanticTokens(document, positionFrom(range.at("start")).line, positionFrom(range.at("end")).line);
}

}  // namespace zentrik::lsp
