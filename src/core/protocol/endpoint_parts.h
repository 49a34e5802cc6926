#pragma once
// The pieces every endpoint file builds its calls from (endpoints.cpp, the subsystems'
// <subsystem>_endpoints.cpp and a list window's own <subsystem>_<list>_endpoint.h): the service's
// folders, GET and POST under them, and the marks of a change. Only endpoint files include it.
#include <string>
#include <string_view>

#include "core/protocol/call.h"
#include "core/protocol/form.h"

namespace core::protocol::parts {

inline constexpr std::string_view kAgent = "soft/lnl/lnldl/";
inline constexpr std::string_view kUpload = "soft/lnl/lnl/lnlupload/";
inline constexpr std::string_view kPay = "soft/lnl/pay/";

inline std::string Join(std::string_view base, std::string_view folder, std::string_view page) {
    std::string address;
    address.reserve(base.size() + folder.size() + page.size());
    return address.append(base).append(folder).append(page);
}

inline Call Get(std::string address) {
    return Call{std::move(address), http::Method::Get, {}, {}, {}, false, false};
}

inline Call Get(std::string address, const Form& query) {
    return Get(address + "?" + query.text());
}

inline Call Post(std::string address, const Form& body) {
    return Call{std::move(address), http::Method::Post, body.text(), {}, {}, false, false};
}

// A call that changes something at the service.
inline Call Change(Call call) {
    call.changes = true;
    return call;
}

// An order or a purchase: one press, one request on the service, whatever the connection does.
inline Call Once(Call call) {
    call.sendOnce = true;
    call.changes = true;
    return call;
}

// The versioned pages carry the version spelled as the service expects it ("verson=...").
const std::string& VersionQuery();

}  // namespace core::protocol::parts
