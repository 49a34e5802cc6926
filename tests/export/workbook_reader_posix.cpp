/*
 * Runs the reader through a shell pipe, with standard error joined to the output so that its
 * messages reach the caller; an exit status of zero is success.
 */
#include <cstdio>

#include "workbook_reader_run.h"

namespace export_testing {
namespace {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
    // reopens them: a'b becomes 'a'\''b'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

bool RunReader(const std::string& path, std::string& output) {
    const std::string command = std::string(LNLDL_PYTHON) + " " + ShellQuoted(LNLDL_READ_WORKBOOK) + " " +
                                ShellQuoted(path) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    return ::pclose(pipe) == 0;
}

}  // namespace export_testing
