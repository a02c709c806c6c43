#pragma once
// The list of program files the setup screen offers: every "*.ai" file of the
// program-file directory, by name in lower case without the extension,
// sorted. Names are lower-cased for the list, so on a file system that keeps
// case the real file behind a roster path is found again without regard to case.

#include <filesystem>
#include <string>
#include <vector>

namespace zentrik {

// Empty when the directory cannot be listed. A name that two files share
// apart from case is listed once.
std::vector<std::string> aiFileList(const std::filesystem::path& directory);

// `path` itself when it exists; otherwise the file of its directory whose
// name equals its name apart from case; otherwise `path` unchanged.
std::filesystem::path locateAiFile(const std::filesystem::path& path);

}  // namespace zentrik
