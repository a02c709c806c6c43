// zentrik-cli verify FILE.ai: lists every line of a program that a battle would
// report, one "LINE: message: statement" per finding.

#include <fstream>
#include <iostream>
#include <sstream>

#include "commands.h"
#include "language/verify.h"

namespace zentrik::cli {

namespace {

// Program lines of a plain-text program; CR LF, LF and a lone CR end a line.
std::vector<std::string> programLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

bool isScrambled(const std::string& text) {
    return text.find("<v4ai>") != std::string::npos || text.find("<start>") != std::string::npos;
}

}  // namespace

int runVerify(const Args& args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return usage();
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << args[0] << "\n";
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    if (isScrambled(text)) {
        std::cerr << args[0] << ": scrambled program files cannot be read yet; verify the plain text\n";
        return 1;
    }
    const std::vector<Finding> findings = verifyProgram(programLines(text));
    for (const Finding& f : findings) std::cout << formatFinding(f) << "\n";
    return findings.empty() ? 0 : 1;
}

}  // namespace zentrik::cli
