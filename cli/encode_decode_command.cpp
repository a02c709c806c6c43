// encode and decode: program files to and from plain text, exactly as the
// editor's Save writes them and as the editor shows them.

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <utility>

#include "commands.h"
#include "plain_text.h"
#include "core/host.h"
#include "core/random.h"
#include "language/ai_file.h"
#include "language/program_loader.h"

namespace zentrik::cli {

namespace {

bool isOption(const std::string& arg) { return arg.rfind("--", 0) == 0; }

std::optional<std::string> readPlainFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// Answers the password prompt with the --password text; without one the
// prompt counts as cancelled.
class PasswordHost : public Host {
public:
    explicit PasswordHost(std::optional<std::string> password) : password_(std::move(password)) {}
    std::optional<std::string> askLine(const std::string&) override { return password_; }

private:
    std::optional<std::string> password_;
};

}  // namespace

int runEncode(const Args& args) {
    bool legacy = false;
    Args files;
    for (const std::string& arg : args) {
        if (arg == "--legacy") legacy = true;
        else if (isOption(arg)) return usage();
        else files.push_back(arg);
    }
    if (files.size() != 2 || files[0].empty() || files[1].empty()) return usage();
    const std::optional<std::string> plain = readPlainFile(files[0]);
    if (!plain) {
        std::cerr << "zentrik-cli: cannot read " << files[0] << "\n";
        return 1;
    }
    Random random;  // the legacy offset is drawn from the clock, as a save does
    const std::string text = withCrLf(*plain) + "\r\n";  // Save ends the text with a line end
    if (const auto error = writeAiFile(files[1], text, legacy ? AiLayout::Legacy : AiLayout::Current, random)) {
        std::cerr << "zentrik-cli: " << *error << "\n";
        return 1;
    }
    return 0;
}

int runDecode(const Args& args) {
    std::optional<std::string> password;
    Args files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--password") {
            if (i + 1 == args.size()) return usage();
            password = args[++i];
        } else if (isOption(args[i])) {
            return usage();
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 1 || files[0].empty()) return usage();
    PasswordHost host(password);
    const std::string text = getaifile(files[0], host);
    if (text == kAccessDenied || text == kErrorLoadingFile) {
        std::cerr << text << "\n";
        return 1;
    }
    std::cout << text;
    return 0;
}

}  // namespace zentrik::cli
