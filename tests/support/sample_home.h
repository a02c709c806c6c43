#pragma once
// The sample programs of bots/ saved as program files in a copy of the
// shipped game directory: the roster of the battles that pin the game's
// behaviour from outside.

#include <string>
#include <vector>

#include "support/test_battle.h"

namespace zentrik::test {

class SampleHome {
public:
    SampleHome();
    std::string at(const std::string& name) const { return (home.path() / name).string(); }

    TempDir home;
    std::vector<std::string> programs;  // full paths, sorted by file name
};

}  // namespace zentrik::test
