// Placeholder bodies so the engine links before the arena data lands.
#include "data/arena_builder.h"
#include "language/program_loader.h"

namespace zentrik {
void buildArena(Battle&) {}
void open_ai(Battle&) {}
}  // namespace zentrik
