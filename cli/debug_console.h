#pragma once
// The debugger at a terminal: while the battle stands still it reads commands,
// one a line, and answers each in plain lines, so a session can be typed over
// ssh or scripted from a file. When the commands run out the battle plays on
// to its end without stopping again.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "language/debug_session.h"

namespace zentrik::cli {

class DebugConsole final : public DebugFrontEnd {
public:
    // `password` opens the programs that demand it, as --password answers the battle's prompt.
    DebugConsole(std::istream& in, std::ostream& out, std::optional<std::string> password)
        : in_(in), out_(out), password_(std::move(password)) {}

    void paused(DebugSession& session, Battle& battle, const DebugPause& pause) override;

private:
    struct Watch {
        int unit;  // 0: the unit of each stop
        std::string word;
    };

    // Carries out one command line; true when it sets the battle going again.
    bool command(DebugSession& session, Battle& battle, const std::string& line);
    void announce(Battle& battle, const DebugPause& pause);
    void where(Battle& battle);
    void addBreakpoint(DebugSession& session, Battle& battle, const std::string& rest);
    void print(Battle& battle, const std::string& what);
    void printUnit(Battle& battle, int unit);
    void printWord(Battle& battle, int unit, const std::string& word, const std::string& label);
    // Whether unit `unit`'s program may be shown: it demands no password, or was given its password.
    bool opens(Battle& battle, int unit) const;
    // The same, saying why not when it may not.
    bool readable(Battle& battle, int unit);
    std::string unitTitle(Battle& battle, int unit);

    std::istream& in_;
    std::ostream& out_;
    std::optional<std::string> password_;
    std::vector<Watch> watches_;
    DebugPause at_;  // the stop the battle stands at
};

}  // namespace zentrik::cli
