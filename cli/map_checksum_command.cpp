// Placeholder until the command lands.
#include "commands.h"

namespace zentrik::cli {
int runMapChecksum(const Args&) { return usage(); }
}  // namespace zentrik::cli
