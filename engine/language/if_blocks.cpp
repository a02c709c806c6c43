/*
 * Carries out the two if-block helpers that are not inline: closing every block, and finding the
 * first free slot of the 1-based stack.
 */
#include "language/if_blocks.h"

#include "core/turn_state.h"
#include "util/text_util.h"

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

}  // namespace zentrik
