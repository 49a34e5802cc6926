#include "core/protocol/mainwindow_endpoints.h"

#include "core/protocol/endpoint_parts.h"

namespace core::protocol {

using namespace parts;

Call UnreadCount(std::string_view base) {
    return Get(Join(base, kAgent, "dqxx.asp?" + VersionQuery()));
}

Call RegionNames(std::string_view base) {
    return Get(Join(base, kAgent, "cxqy.asp"));
}

Call RecommendedUsers(std::string_view base, int page, std::string_view order, int kind,
                      std::string_view year) {
    return Get(
        Join(base, kAgent, "xjdl.asp"),
        Form().AddNumber("page", page).Add("paixu", order).AddNumber("dllx", kind).Add("shijian", year));
}

Call RegionalAgents(std::string_view base, int page, std::string_view region, std::string_view order,
                    std::string_view year) {
    return Post(Join(base, kAgent, "qydl.asp"),
                Form().AddNumber("page", page).Add("dlsj", region).Add("paixu", order).Add("shijian", year));
}

}  // namespace core::protocol
