#pragma once
// The most memory this process has held resident at once (the start-up benchmark's probe).
// Linux: VmHWM of /proc/self/status (peak_memory_posix.cpp). Windows: the peak working set
// (peak_memory_windows.cpp); under wine /proc/self would be the wine server's, which opens files
// for the program.
#include <optional>

namespace platform {

// In kilobytes; nullopt where the system does not tell.
std::optional<long long> PeakResidentKilobytes();

}  // namespace platform
