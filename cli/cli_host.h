#pragma once
// The command-line runner's Host: messages go to stderr, every password prompt
// is answered with the --password text (no text means the prompt is cancelled),
// and there is nothing to draw or play.

#include <iostream>
#include <optional>
#include <string>

#include "core/host.h"

namespace zentrik::cli {

class CliHost : public Host {
public:
    explicit CliHost(std::optional<std::string> password = std::nullopt) : password_(std::move(password)) {}

    void showMessage(const std::string& text) override { std::cerr << text << '\n'; }
    std::optional<std::string> askLine(const std::string& /*prompt*/) override { return password_; }

private:
    std::optional<std::string> password_;
};

}  // namespace zentrik::cli
