/*
 * Runs the reader on the Linux side for tests under wine, after turning the path into the Linux
 * name that the reader can open. When either step fails, the output carries a message naming it.
 */
#include <chrono>

#include "localservice/testing/linux_side.h"
#include "workbook_reader_run.h"

namespace export_testing {

bool RunReader(const std::string& path, std::string& output) {
    const std::optional<std::string> unixName = lnldl::testing::UnixFileName(path);
    if (!unixName) {
        output = "wine names no Linux file for " + path;
        return false;
    }
    const std::optional<lnldl::testing::LinuxRun> run = lnldl::testing::RunOnLinuxSide(
        {LNLDL_PYTHON, LNLDL_READ_WORKBOOK, *unixName}, std::chrono::seconds(60));
    if (!run) {
        output = "the Linux side did not run the reader (scripts/lib/wine-run)";
        return false;
    }
    output = run->output;
    return run->status == 0;
}

}  // namespace export_testing
