#pragma once
// One unit alone on an open 45 x 32 arena running a few lines for a few
// turns, with its trace on and some variables already set: enough of a battle
// to put a single statement through preparation, substitution and the command
// set, on the fast statement cycle or on the literal one.

#include <cstdint>
#include <string>
#include <vector>

namespace zentrik::fuzz {

struct StatementRunOutputs {
    std::string trace;
    std::string variables;  // v1..vz, one a line
    std::string unit;       // position, heading and the unit's figures
    bool operator==(const StatementRunOutputs&) const = default;
};

StatementRunOutputs runStatements(const std::vector<std::string>& lines, int turns, bool literal, uint64_t seed = 1);

}  // namespace zentrik::fuzz
