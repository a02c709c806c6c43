/*
 * Runs the language server as a child process joined to it by two pipes, and exchanges framed
 * JSON-RPC with it over them. Writes go straight to the child's input. Reads fill a byte buffer
 * that next() cuts into Content-Length framed messages. replyTo and diagnosticsOf share aside_, a
 * list of messages read while waiting for something else, so a message one call passes over is
 * still found by a later call. start() must run before any request that should be answered.
 * finish() or waitForExit() collect the exit status; if neither has reaped the child, the
 * destructor kills it.
 */
#include "lsp/server_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace zentrik::test {

using nlohmann::json;

namespace {

// Long enough for a sanitizer build on a busy machine; only a hung server waits this long.
constexpr int kPatienceMs = 20000;

}  // namespace

// In the child, the pipe ends are duplicated onto standard input and output and then all four
// originals are closed, so the server sees end of input once the parent closes its write end; if
// execl returns, the child ends with status 127.
ServerProcess::ServerProcess() {
    int toServer[2], fromServer[2];
    if (pipe(toServer) != 0 || pipe(fromServer) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toServer[0], STDIN_FILENO);
        dup2(fromServer[1], STDOUT_FILENO);
        close(toServer[0]);
        close(toServer[1]);
        close(fromServer[0]);
        close(fromServer[1]);
        execl(ZENTRIK_LSP, ZENTRIK_LSP, "--home", ZENTRIK_GAME_DIR, static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent keeps only the write end of the input pipe and the read end of the output pipe,
    // so the server's output pipe reaches end of file when the server exits.
    close(toServer[0]);
    close(fromServer[1]);
    in_ = toServer[1];
    out_ = fromServer[0];
    signal(SIGPIPE, SIG_IGN);  // a server that has ended is a test failure, not a crash of the test
}

// SIGKILL and waitpid run only while pid_ still names an unreaped child; waitForExit sets pid_ to
// -1 once it has reaped it.
ServerProcess::~ServerProcess() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// Loops because write may take fewer bytes than asked; on an error or a zero-byte write, the rest
// is dropped without notice.
void ServerProcess::writeRaw(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(in_, bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void ServerProcess::send(const json& message) {
    const std::string body = message.dump();
    writeRaw("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

void ServerProcess::request(int id, const std::string& method, const json& params) {
    send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
}

void ServerProcess::notify(const std::string& method, const json& params) {
    send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

// Returns false when nothing arrives within kPatienceMs or the server's output has ended;
// otherwise it appends up to 64 KiB to buffer_.
bool ServerProcess::fill() {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, kPatienceMs) <= 0) return false;
    char chunk[65536];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

// Looks for the header by the exact text "Content-Length: " (16 characters) and reads its number
// up to the blank line; if the body is not yet all in buffer_, it reads more and tries again.
std::optional<json> ServerProcess::next() {
    for (;;) {
        const std::size_t headerEnd = buffer_.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
            const std::size_t at = buffer_.find("Content-Length: ");
            const std::size_t length = std::stoul(buffer_.substr(at + 16, headerEnd - at - 16));
            if (buffer_.size() >= headerEnd + 4 + length) {
                json message = json::parse(buffer_.substr(headerEnd + 4, length));
                buffer_.erase(0, headerEnd + 4 + length);
                return message;
            }
        }
        if (!fill()) return std::nullopt;
    }
}

// Set-aside messages are searched first; a new message that is not this reply (a notification, or
// a server request carrying the same id) is kept aside for later calls.
std::optional<json> ServerProcess::replyTo(int id) {
    for (auto it = aside_.begin(); it != aside_.end(); ++it)
        if (it->contains("id") && (*it)["id"] == id) {
            json reply = *it;
            aside_.erase(it);
            return reply;
        }
    while (std::optional<json> m = next()) {
        if (m->contains("id") && (*m)["id"] == id && !m->contains("method")) return m;
        aside_.push_back(*m);
    }
    return std::nullopt;
}

std::optional<json> ServerProcess::diagnosticsOf(const std::string& uri) {
    const auto isThem = [&](const json& m) {
        return m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri;
    };
    for (auto it = aside_.begin(); it != aside_.end(); ++it)
        if (isThem(*it)) {
            json d = (*it)["params"]["diagnostics"];
            aside_.erase(it);
            return d;
        }
    while (std::optional<json> m = next()) {
        if (isThem(*m)) return (*m)["params"]["diagnostics"];
        aside_.push_back(*m);
    }
    return std::nullopt;
}

// initialize uses id 0, which the test cases' ids start above.
void ServerProcess::start() {
    request(0, "initialize", {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", json::object()}});
    if (!replyTo(0)) throw std::runtime_error("no reply to initialize");
    notify("initialized", json::object());
}

void ServerProcess::open(const std::string& uri, const std::string& text, int version) {
    notify("textDocument/didOpen",
           {{"textDocument", {{"uri", uri}, {"languageId", "quellish"}, {"version", version}, {"text", text}}}});
}

// Polls every 10 ms for up to kPatienceMs; a server killed by a signal is reported as 128 plus the
// signal number.
std::optional<int> ServerProcess::waitForExit() {
    for (int waited = 0; waited < kPatienceMs; waited += 10) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

// Closing the input gives the server end of file; the result is -1 when the server does not exit
// in time.
int ServerProcess::finish() {
    close(in_);
    in_ = -1;
    return waitForExit().value_or(-1);
}

}  // namespace zentrik::test
