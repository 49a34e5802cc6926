#include "core/protocol/finance_endpoints.h"

#include "core/protocol/endpoint_parts.h"

namespace core::protocol {

using namespace parts;

Call SetIdentity(std::string_view base, std::string_view name, std::string_view idNumber) {
    return Change(Post(Join(base, kAgent, "xgxx.asp"), Form().Add("yhxm", name).Add("sfzh", idNumber)));
}

Call OpenTrial(std::string_view base, std::string_view user) {
    return Change(Post(Join(base, kAgent, "ktqx.asp"), Form().Add("user", user)));
}

Call UserProducts(std::string_view base, std::string_view user) {
    return Post(Join(base, kAgent, "cpcx.asp"), Form().Add("user", user));
}

Call SetRemark(std::string_view base, std::string_view user, std::string_view remark) {
    return Change(Post(Join(base, kAgent, "bzdl.asp"), Form().Add("bzuser", user).Add("bzmc", remark)));
}

Call UserConsumption(std::string_view base, std::string_view user, int page, std::string_view order) {
    return Post(Join(base, kAgent, "cxxf.asp"),
                Form().Add("xf_user", user).AddNumber("page", page).Add("paixu", order));
}

Call OverallConsumption(std::string_view base, int page, std::string_view order, std::string_view from,
                        std::string_view to) {
    return Post(Join(base, kAgent, "cxxf.asp"), Form::WithLeadingAmpersand()
                                                    .AddNumber("page", page)
                                                    .Add("paixu", order)
                                                    .Add("qssj", from)
                                                    .Add("jssj", to));
}

Call IncomeRecords(std::string_view base, std::string_view year, std::string_view order, int page) {
    return Post(Join(base, kAgent, "zcmx.asp"), Form()
                                                    .Add("qsn", std::string(year) + "-01-01 00:00:00")
                                                    .Add("jsn", std::string(year) + "-12-31 23:59:59")
                                                    .Add("paixu", order)
                                                    .AddNumber("page", page));
}

Call MyInfo(std::string_view base) {
    return Get(Join(base, kAgent, "myxx.asp"));
}

Call MyRegions(std::string_view base, int page) {
    return Get(Join(base, kAgent, "cxqydl.asp"), Form().AddNumber("page", page));
}

Call MyIdentity(std::string_view base) {
    return Get(Join(base, kAgent, "xmxx.asp"));
}

std::string AgentWebPage(std::string_view base) {
    // The programme's page lies at the root of the service's site, whatever folder the base names.
    const std::size_t scheme = base.find("://");
    const std::size_t hostBegin = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t rootEnd = base.find('/', hostBegin);
    const std::string_view root = rootEnd == std::string_view::npos ? base : base.substr(0, rootEnd + 1);
    return Join(root, rootEnd == std::string_view::npos ? "/" : "", "lnldl/");
}

}  // namespace core::protocol
