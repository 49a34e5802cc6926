/*
 * Checks and creates folders given as UTF-8 paths; an empty path is false for both.
 */
#include "core/directories.h"

#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace core {

bool IsDirectory(const std::string& path) {
    std::error_code error;
    // With an error_code a failed lookup reads as false instead of throwing.
    return !path.empty() && std::filesystem::is_directory(platform::PathFromUtf8(path), error);
}

bool EnsureDirectory(const std::string& path) {
    if (path.empty()) return false;
    return !platform::MakePrivateDirectory(platform::PathFromUtf8(path));
}

}  // namespace core
