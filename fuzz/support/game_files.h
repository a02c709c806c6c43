#pragma once
// Small game files for the targets that start battles: an open arena with
// the right checksum and a program that walks round it.

#include <string>

namespace zentrik::fuzz {

// 32 rows of 45 cells: walls round open ground, and two start cells.
std::string openArenaMap();

// A program file in the current layout that moves until the battle ends.
std::string walkerProgram();

}  // namespace zentrik::fuzz
