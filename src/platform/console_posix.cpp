#include <cstdio>

#include "platform/console.h"

namespace platform {

void WriteToTerminal(std::string_view utf8, TerminalStream stream) {
    std::FILE* out = stream == TerminalStream::Output ? stdout : stderr;
    std::fwrite(utf8.data(), 1, utf8.size(), out);
    std::fflush(out);
}

std::vector<std::string> CommandLine(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace platform
