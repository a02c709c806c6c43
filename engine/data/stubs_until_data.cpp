// Placeholder body so the engine links before the arena data lands.
#include "data/arena_builder.h"

namespace zentrik {
void buildArena(Battle&) {}
}  // namespace zentrik
