#pragma once
// Checking a program before it fights: every line a battle would report as
// unrecognised, an IF without THEN, an advanced IF without VALUE, a jump to a
// label that does not exist, a block that cannot be closed, an IF block the
// program never closes. The lines are
// prepared and recognised by the battle's own execution cycle and command set,
// so the verifier and a battle never disagree about a statement; only the
// values of variables, which a battle knows and the verifier cannot, are
// taken as empty.

#include <string>
#include <vector>

namespace zentrik {

struct Finding {
    int line;  // 1-based program line
    std::string message;
    std::string statement;
};

// A "goto" or "gosub" of a fixed label (not one held in a variable).
struct Jump {
    int line;  // 1-based program line of the statement
    std::string label;
    int target;  // the label's line, 0 when missing
    bool gosub;  // a call that returns, not a jump
};

struct ProgramCheck {
    std::vector<Finding> findings;
    std::vector<Jump> jumps;
};

// `lines` are the program's lines from line 1 on; lines after 2001 never run.
std::vector<Finding> verifyProgram(const std::vector<std::string>& lines);
// The same walk, with the jumps of every statement it reached.
ProgramCheck checkProgram(const std::vector<std::string>& lines);
// "LINE: message: statement".
std::string formatFinding(const Finding& finding);

}  // namespace zentrik
