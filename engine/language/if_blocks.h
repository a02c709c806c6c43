#pragma once
// The if-blocks of a unit's program: a header line ending in "then" opens a
// block, "end if" closes the innermost, a label line or the start over at
// line 1 closes them all. Every line inside a block runs with the headers of
// the innermost block in front of it. Both statement cycles move the blocks
// through these functions: first what a line would do (which may fail before
// anything changed), then doing it.

#include <cstddef>
#include <string>

#include "core/turn_state.h"
#include "core/unit.h"

namespace zentrik {

// What one fetched line does to the blocks.
struct IfBlockMove {
    bool label = false;    // a label line: every block closes
    bool endIf = false;    // "end if": the innermost block closes
    bool opens = false;    // a header: it opens a block ...
    std::size_t slot = 0;  // ... in this free slot (0: none is free)
};

// Closes every open if-block.
void closeIfBlocks(ProgramState& program);
// The first free slot of the stack (1..50), 0 when all are taken.
std::size_t freeIfSlot(const ProgramState& program);
// The headers a line is prepared under: those of the innermost block still
// open once its own "end if" has closed one; nullptr for a label line and
// outside every block.
// Inline, as the two below: every statement asks.
inline const std::string* enclosingHeaders(const ProgramState& program, bool label, bool endIf) {
    const int open = endIf ? program.ifDepth - 1 : program.ifDepth;
    return !label && open > 0 ? &program.ifStack[static_cast<std::size_t>(open)] : nullptr;
}
// Whether the move cannot be made: an "end if" outside every block, or a
// header with no free slot.
inline bool ifBlockMoveFails(const ProgramState& program, const IfBlockMove& move) {
    return (move.endIf && program.ifDepth < 1) || (move.opens && move.slot == 0);
}
// Makes a move that does not fail; `working` is the line with its headers,
// what an opening header pushes. An "end if" recognises the statement.
// Inline: it runs for every statement, and most lines move no block.
inline void makeIfBlockMove(TurnState& turn, ProgramState& program, const IfBlockMove& move,
                            const std::string& working) {
    if (move.label) {
        if (program.ifDepth > 0) closeIfBlocks(program);
        return;
    }
    if (move.endIf) {
        turn.statementStatus = kRecognised;
        program.ifStack[static_cast<std::size_t>(program.ifDepth)].clear();
        --program.ifDepth;
    }
    if (move.opens) {
        program.ifStack[move.slot] = working;
        ++program.ifDepth;
    }
}

}  // namespace zentrik
