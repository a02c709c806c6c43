#pragma once
// Programs named inside the files players trade (a scenario's "unit=" lines,
// the tournament list tbattle.dat) are read only from the program directory
// and the A.I. directory. A name that leads anywhere else keeps only its file
// name, looked for in those two directories.

#include <filesystem>
#include <string>
#include <string_view>

namespace zentrik {

// `name` as written when it lies in `home` or `aiDirectory` (a relative name
// is read from `home`, as a battle reads it). Otherwise the file of its plain
// file name in `aiDirectory`, or else in `home`, found without regard to
// case; when neither holds one, that name in `aiDirectory`, which then fails
// to load as any missing program does.
std::string listedProgram(std::string_view name, const std::filesystem::path& home,
                          const std::filesystem::path& aiDirectory);

// The A.I. directory the setup screen lists ("tanks=" of znk_config.ini).
std::filesystem::path listedProgramDirectory(const std::filesystem::path& home);

}  // namespace zentrik
