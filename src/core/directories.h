#pragma once
#include <string>

namespace core {

bool IsDirectory(const std::string& path);

// Makes sure the directory exists, creating every missing folder on the way; the folder is one of
// the program's own, the user's alone (platform::MakePrivateDirectory). False on failure.
bool EnsureDirectory(const std::string& path);

}  // namespace core
