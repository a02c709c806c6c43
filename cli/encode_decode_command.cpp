// Placeholder until the command lands.
#include "commands.h"

namespace zentrik::cli {
int runEncode(const Args&) { return usage(); }
int runDecode(const Args&) { return usage(); }
}  // namespace zentrik::cli
