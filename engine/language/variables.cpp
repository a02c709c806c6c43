// Placeholder until the variables land: words stay as written.
#include "language/variables.h"

namespace zentrik {
void substituteVariables(Battle&, std::string&) {}
void resetVariables(Battle&) {}
}  // namespace zentrik
