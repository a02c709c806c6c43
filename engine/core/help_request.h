#pragma once
// Whether a command line asks a program only to describe itself (--help or
// --version). The desktop programs answer such a question without opening
// the desktop, so it works over a terminal with no display at all.

#include <string_view>

namespace zentrik {

inline bool asksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-h" || a == "--help" || a == "--help-all" || a == "-v" || a == "--version") return true;
    }
    return false;
}

}  // namespace zentrik
