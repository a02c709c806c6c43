// The "cmath" calculator on any text: straight through evaluateExpression,
// and as the expression of a "cmath" statement that a unit with variables set
// runs on the fast statement cycle and on the literal one. A crash, a hang or
// the two cycles disagreeing is a fault.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/numeric.h"
#include "core/random.h"
#include "language/expression.h"
#include "support/statement_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    zentrik::Random random(1);
    try {
        zentrik::evaluateExpression(text, random);
    } catch (const zentrik::StatementFailure&) {
        // arithmetic the game abandons the statement for
    }

    // A program line holds no line end; variables go in as the program writes them.
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    const std::vector<std::string> lines = {"cmath va = " + text, "math vb = ~va + 1", "if value ~va > ~v1 then beep",
                                            "cmath vc = " + text + " + ~v1 * #cur_fuel"};
    const auto fast = zentrik::fuzz::runStatements(lines, 1, false);
    const auto literal = zentrik::fuzz::runStatements(lines, 1, true);
    if (!(fast == literal)) {
        std::fprintf(stderr, "the fast and the literal cycle disagree on: %s\n", text.c_str());
        std::abort();
    }
    return 0;
}
