#pragma once
#include <string>

namespace core {

bool IsDirectory(const std::string& path);

// Makes sure the directory exists, creating every missing folder on the way. False on failure.
bool EnsureDirectory(const std::string& path);

}  // namespace core
