#pragma once
// Under wine a test cannot start a Linux program itself: it asks scripts/lib/wine-run, which
// watches the folder LNLDL_TEST_SERVICE names. A request is a file that appears whole (written,
// then renamed); its answer is another file, removed once read. The local service's start and
// stop (service_process_windows.cpp) and any Linux program's run (an outside oracle such as
// openpyxl) go this way.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace lnldl::testing {

// Writes `text` as the request file `name`.
void SendToLinuxSide(const std::string& name, const std::string& text);

// The lines of the answer file `name` once it appears, which it then removes; nothing after the
// deadline.
std::vector<std::string> AwaitFromLinuxSide(const std::string& name,
                                            std::chrono::steady_clock::duration wait);

struct LinuxRun {
    int status = -1;     // the program's exit status
    std::string output;  // its standard output and error, lines ended by "\n"
};

// Runs the Linux program argv[0] with the rest as its arguments ("run-N", answered by "ran-N":
// the status on the first line, then the output); nullopt when no answer came in time.
std::optional<LinuxRun> RunOnLinuxSide(const std::vector<std::string>& argv,
                                       std::chrono::steady_clock::duration wait);

// The Linux name of a file that this Windows program names by `path` (UTF-8), as wine maps it.
std::optional<std::string> UnixFileName(const std::string& path);

}  // namespace lnldl::testing
