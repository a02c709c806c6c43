// Placeholder body so the engine links before the program loader lands.
#include "language/program_loader.h"

namespace zentrik {
void open_ai(Battle&) {}
}  // namespace zentrik
