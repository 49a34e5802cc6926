#pragma once
// The CPU time this process has used, all its threads, user and system: clock_gettime's process
// clock on Linux (process_time_posix.cpp), GetProcessTimes on Windows (process_time_windows.cpp).
// For the benchmarks' views into a run.
namespace platform {

double ProcessCpuSeconds();

}  // namespace platform
