#include "language/if_blocks.h"

#include "util/text_util.h"
#include "core/turn_state.h"

namespace zentrik {

void closeIfBlocks(ProgramState& p) {
    for (std::string& slot : p.ifStack) slot.clear();
    p.ifDepth = 0;
}

std::size_t freeIfSlot(const ProgramState& p) {
    for (std::size_t slot = 1; slot <= kIfStackSize; ++slot)
        if (trimmedView(p.ifStack[slot]).empty()) return slot;
    return 0;
}

const std::string* enclosingHeaders(const ProgramState& p, bool label, bool endIf) {
    const int open = endIf ? p.ifDepth - 1 : p.ifDepth;
    return !label && open > 0 ? &p.ifStack[static_cast<std::size_t>(open)] : nullptr;
}

bool ifBlockMoveFails(const ProgramState& p, const IfBlockMove& move) {
    return (move.endIf && p.ifDepth < 1) || (move.opens && move.slot == 0);
}

}  // namespace zentrik
