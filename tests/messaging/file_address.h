#pragma once
// How a message names a local file: "file:///" and the path without a POSIX path's leading "/"; a
// Windows path stands from its drive ("file:///C:/...").
#include <string>

namespace messaging_testing {

inline std::string AfterFileScheme(const std::string& path) {
    return path.starts_with('/') ? path.substr(1) : path;
}

inline std::string FileAddress(const std::string& path) {
    return "file:///" + AfterFileScheme(path);
}

}  // namespace messaging_testing
