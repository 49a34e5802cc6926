#pragma once
// The command line, and text for the terminal the program was started from (--help, --version, a
// command-line error).
// Linux: standard output or error (console_posix.cpp). Windows (console_windows.cpp): the program
// is a desktop program without a console of its own, so it writes to the console of the program
// that started it (cmd, PowerShell) as UTF-16, or, where its output goes to a file or a pipe, as
// UTF-8 bytes; never through the ANSI code page, which has no place for the Chinese texts.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TerminalStream { Output, Error };

void WriteToTerminal(std::string_view utf8, TerminalStream stream);

// The program's arguments in UTF-8, its name first. Windows hands main() its arguments in the ANSI
// code page (a Chinese --data-dir would be lost): there they are read from the wide command line.
std::vector<std::string> CommandLine(int argc, char** argv);

}  // namespace platform
