#pragma once
// A scripted editor: starts zentrik-lsp with pipes on its standard input and
// output, writes messages (or any bytes) to it and reads what it answers.

#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrik::test {

class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    void writeRaw(std::string_view bytes);
    void send(const nlohmann::json& message);
    void request(int id, const std::string& method, const nlohmann::json& params);
    void notify(const std::string& method, const nlohmann::json& params);

    // The next message the server sends; nothing when it sends none for
    // several seconds (a hung server) or has ended.
    std::optional<nlohmann::json> next();
    // Reads on, keeping aside notifications, until the reply to `id` comes.
    std::optional<nlohmann::json> replyTo(int id);
    // The diagnostics published for `uri` next (read on until they come).
    std::optional<nlohmann::json> diagnosticsOf(const std::string& uri);

    // initialize and initialized.
    void start();
    void open(const std::string& uri, const std::string& text, int version = 1);
    // Closes its input and waits for it: its exit status.
    int finish();
    // Waits for it to end on its own: its exit status, or nothing after several seconds.
    std::optional<int> waitForExit();

private:
    bool fill();

    pid_t pid_ = -1;
    int in_ = -1;   // the server's standard input
    int out_ = -1;  // the server's standard output
    std::string buffer_;
    std::vector<nlohmann::json> aside_;
};

}  // namespace zentrik::test
