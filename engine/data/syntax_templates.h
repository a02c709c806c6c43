#pragma once
// `syntax.dat`: the command templates the editor completes from, one a line
// in file order ("move forward", "scan position 1", "goto label"). The
// desktop editor's insert box and the language server both offer them.

#include <filesystem>
#include <string>
#include <vector>

namespace zentrik {

inline constexpr const char* kSyntaxFile = "syntax.dat";

// Every line of the file, trimmed of white space (in the code page's sense),
// empty lines included; nothing when the file is missing.
std::vector<std::string> readSyntaxTemplates(const std::filesystem::path& syntaxFile);

}  // namespace zentrik
