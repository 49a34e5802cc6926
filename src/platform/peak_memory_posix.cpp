#include <fstream>
#include <string>

#include "platform/peak_memory.h"

namespace platform {

std::optional<long long> PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));  // "VmHWM:   1234 kB"
    }
    return std::nullopt;
}

}  // namespace platform
