#pragma once
// The trace buffer of the marked unit and the debug panel's values. Records
// stand in columns under the heading line: CLICK (6), SC (2), LINE (4), COMMAND.

#include <cstddef>
#include <string>
#include <string_view>

namespace zentrik {

// Beyond this many characters the buffer is flushed and starts over.
constexpr std::size_t kDebugOutputCapacity = 1'000'000;
inline constexpr const char* kDebugHeading = "CLICK  SC LINE COMMAND\r\n";
inline constexpr const char* kDebugFlushed = "Debug Buffer has been filled < Buffer flushed to make room for new data >";

// What the debug panel of the 2D view shows for the marked unit.
struct DebugPanel {
    std::string command;
    std::string routine;
    std::string random;
    std::string shield;
    std::string scan;
};

struct DebugOutput {
    std::string text = kDebugHeading;

    void reset() { text = kDebugHeading; }
    // Appends one record, flushing the buffer when it is full.
    void append(const std::string& record) {
        if (text.size() + record.size() > kDebugOutputCapacity)
            text = kDebugFlushed;
        else
            text += record;
    }
};

}  // namespace zentrik

namespace zentrik {
// A statement that carries a password is shown as the word "password" followed
// by asterisks, so that watching a unit never reveals its password.
std::string maskPassword(const std::string& text);
// The same into `out`, which keeps its storage.
void assignMasked(std::string& out, std::string_view text);
}  // namespace zentrik
