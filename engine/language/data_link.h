#pragma once
// Units have rear data ports: two units standing back to back can be linked.
// The unit that runs a data link statement either writes a statement into its
// partner's program or takes fuel or ammunition from it; either way the
// partner's shield overheats.

#include <string_view>

namespace zentrik {
class Battle;

// Whether a "data link" statement is one of the two forms a link carries out
// (statements that try to reach the partner's trace or password are not).
bool isDataLinkStatement(std::string_view statement);
// Every statement beginning with "data link".
void dataLinkStatement(Battle& battle);

}  // namespace zentrik
