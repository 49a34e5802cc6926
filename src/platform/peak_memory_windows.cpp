#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include "platform/peak_memory.h"

namespace platform {

std::optional<long long> PeakResidentKilobytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return std::nullopt;
    return static_cast<long long>(counters.PeakWorkingSetSize / 1024);
}

}  // namespace platform
