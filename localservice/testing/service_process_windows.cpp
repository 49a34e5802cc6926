// Under wine the test cannot start the Linux service itself: scripts/lib/wine-run starts one for
// the test binary, at the suite's moment, and names the file holding its start lines (and the
// line "folder: " with its folder) in LNLDL_TEST_SERVICE. Each ServiceProcess puts that service
// back as it started. Faults of the command line are set through the admin pages; a service with
// other flags (another clock, seed day or version) can only be started on Linux.
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "localservice/testing/service_process.h"

namespace lnldl::testing {

ServiceProcess::ServiceProcess() : ServiceProcess(Options{}) {}

ServiceProcess::ServiceProcess(Options options) {
    const char* file = std::getenv("LNLDL_TEST_SERVICE");
    if (file == nullptr || *file == '\0')
        throw std::runtime_error("no local service: LNLDL_TEST_SERVICE names none (scripts/lib/wine-run)");
    if (!options.seedDemo) throw std::runtime_error("a service without demo data is started on Linux only");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("folder: ", 0) == 0) folder_ = line.substr(8);
        lines.push_back(line);
    }
    TakeStartLines(lines);
    if (baseUrl_.empty() || adminId_.empty())
        throw std::runtime_error("the local service's start lines are incomplete");
    if (!Reset()) throw std::runtime_error("the local service did not reset");
    for (std::size_t i = 0; i < options.extraArgs.size(); ++i) {
        const std::string& flag = options.extraArgs[i];
        if (flag != "--fault" || i + 1 == options.extraArgs.size())
            throw std::runtime_error("a service started with " + flag + " runs on Linux only");
        // "page=kind:arg", as the command line takes it.
        const std::string& fault = options.extraArgs[++i];
        const std::size_t equals = fault.find('=');
        const std::size_t colon = fault.find(':', equals);
        if (equals == std::string::npos ||
            !SetFault(fault.substr(0, equals), fault.substr(equals + 1, colon - equals - 1),
                      colon == std::string::npos ? std::string() : fault.substr(colon + 1)))
            throw std::runtime_error("the local service did not take the fault " + fault);
    }
}

ServiceProcess::~ServiceProcess() {
    Stop();
}

// The service outlives the test binary (wine-run ends it): what the test set is undone instead.
int ServiceProcess::Stop() {
    if (baseUrl_.empty()) return -1;
    const bool reset = Reset();
    baseUrl_.clear();
    return reset ? 0 : 1;
}

}  // namespace lnldl::testing
