// What the fixture does alike on every system: the start lines, the admin pages.
#include "core/http/request.h"
#include "core/protocol/form.h"
#include "localservice/testing/service_process.h"

namespace lnldl::testing {

void ServiceProcess::TakeStartLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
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

bool ServiceProcess::SetFault(std::string_view path, std::string_view kind, std::string_view arg) const {
    return core::http::Request(FaultAddress(path, kind, arg)) == "OK";
}

bool ServiceProcess::ClearFaults() const {
    return core::http::Request(ClearFaultsAddress()) == "OK";
}

bool ServiceProcess::Reset() const {
    return core::http::Request(baseUrl_ + "__admin/reset") == "OK";
}

}  // namespace lnldl::testing
