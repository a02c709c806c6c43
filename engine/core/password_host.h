#pragma once
// A host that answers the password prompt of a guarded program file with a
// text given beforehand (the runner's --password, the web page's entry);
// without one the prompt counts as cancelled.

#include <optional>
#include <string>
#include <utility>

#include "core/host.h"

namespace zentrik {

class PasswordHost : public Host {
public:
    explicit PasswordHost(std::optional<std::string> password) : password_(std::move(password)) {}
    std::optional<std::string> askLine(const std::string& /*prompt*/) override { return password_; }

private:
    std::optional<std::string> password_;
};

}  // namespace zentrik
