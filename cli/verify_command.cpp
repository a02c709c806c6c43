// Placeholder until the command lands.
#include "commands.h"

namespace zentrik::cli {
int runVerify(const Args&) { return usage(); }
}  // namespace zentrik::cli
