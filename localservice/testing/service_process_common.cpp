// What the fixture does alike on every system: the service's flags, its start lines, the admin
// pages.
#include <algorithm>

#include "core/http/request.h"
#include "core/protocol/form.h"
#include "localservice/testing/service_process.h"
#include "suite/test_day.h"

namespace lnldl::testing {

// The order is the demo seed, the clock, then the test's own flags exactly as given. The clock
// flag is looked for as an item of its own, so a test passes it and its value as two neighbouring
// strings.
std::vector<std::string> ServiceProcess::Flags(const Options& options) {
    std::vector<std::string> flags;
    if (options.seedDemo) flags.insert(flags.end(), {"--seed", "demo"});
    // The service keeps the suite's time, as the test's own clock does, unless the test sets another.
    if (std::find(options.extraArgs.begin(), options.extraArgs.end(), "--clock") == options.extraArgs.end())
        flags.insert(flags.end(), {"--clock", testing_support::TestNowText()});
    flags.insert(flags.end(), options.extraArgs.begin(), options.extraArgs.end());
    return flags;
}

// Lines with any other start are passed over, and agents are appended, so this runs once for each
// object. Nothing is reported when a line is absent: the constructor finds that out from an empty
// baseUrl_ or adminId_.
void ServiceProcess::TakeStartLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test; 13 is the length of that prefix.
        if (line.rfind("listening on ", 0) == 0) {
            baseUrl_ = line.substr(13);
            port_ = std::stoi(baseUrl_.substr(baseUrl_.rfind(':') + 1));
        } else if (line.rfind("demo agent: ", 0) == 0) {
            const std::string rest = line.substr(12);
            const std::size_t space = rest.find(' ');
            agents_.push_back({rest.substr(0, space), rest.substr(space + 1)});
        } else if (line.rfind("administrator id: ", 0) == 0) {
            adminId_ = line.substr(18);
        }
    }
}

// The base address already ends in a slash, so the page name follows it directly. An empty arg is
// left out of the query altogether.
std::string ServiceProcess::FaultAddress(std::string_view path, std::string_view kind,
                                         std::string_view arg) const {
    std::string address = baseUrl_ + "__admin/fault?path=" + core::protocol::EncodeValue(path) +
                          "&kind=" + core::protocol::EncodeValue(kind);
    if (!arg.empty()) address += "&arg=" + core::protocol::EncodeValue(arg);
    return address;
}

std::string ServiceProcess::ClearFaultsAddress() const {
    return baseUrl_ + "__admin/fault?clear=1";
}

// Only a reply of exactly "OK" counts as taken; any other text gives false.
bool ServiceProcess::SetFault(std::string_view path, std::string_view kind, std::string_view arg) const {
    return core::http::Request(FaultAddress(path, kind, arg)) == "OK";
}

bool ServiceProcess::ClearFaults() const {
    return core::http::Request(ClearFaultsAddress()) == "OK";
}

bool ServiceProcess::Reset() const {
    return core::http::Request(baseUrl_ + "__admin/reset") == "OK";
}

bool ServiceProcess::DropSessions() const {
    return core::http::Request(baseUrl_ + "__admin/sessions?clear=1") == "OK";
}

}  // namespace lnldl::testing
