#include "core/protocol/endpoints.h"

#include "core/digest.h"
#include "core/gbk.h"
#include "core/protocol/form.h"
#include "core/protocol/session_renewal.h"

namespace core::protocol {
namespace {

constexpr std::string_view kAgent = "soft/lnl/lnldl/";
constexpr std::string_view kUpload = "soft/lnl/lnl/lnlupload/";
constexpr std::string_view kPay = "soft/lnl/pay/";

std::string Join(std::string_view base, std::string_view folder, std::string_view page) {
    std::string address;
    address.reserve(base.size() + folder.size() + page.size());
    return address.append(base).append(folder).append(page);
}

Call Get(std::string address) {
    return Call{std::move(address), http::Method::Get, {}, {}, {}, false, false};
}

Call Get(std::string address, const Form& query) {
    return Get(address + "?" + query.text());
}

Call Post(std::string address, const Form& body) {
    return Call{std::move(address), http::Method::Post, body.text(), {}, {}, false, false};
}

// A call that changes something at the service.
Call Change(Call call) {
    call.changes = true;
    return call;
}

// An order or a purchase: one press, one request on the service, whatever the connection does.
Call Once(Call call) {
    call.sendOnce = true;
    call.changes = true;
    return call;
}

// The versioned pages carry the version spelled as the service expects it.
const std::string& VersionQuery() {
    static const std::string query = "verson=" + std::string(kClientVersion);
    return query;
}

// A file name inside the quotes of a part's header: a quote, CR or LF in it would end the name or
// the header line, so they travel as %22, %0D and %0A, as browsers send them.
std::string QuotedFileName(std::string_view gbkName) {
    std::string quoted;
    quoted.reserve(gbkName.size());
    for (const char c : gbkName) {
        quoted += c == '"' ? "%22" : c == '\r' ? "%0D" : c == '\n' ? "%0A" : std::string(1, c);
    }
    return quoted;
}

}  // namespace

http::RedirectPolicy RedirectsOf(const Call& call) {
    // A POST (the login, an order, an upload...) is never sent on to where a redirect points, and a
    // change is answered by the page it was sent to or not at all.
    if (call.method != http::Method::Get || call.changes) return http::RedirectPolicy::Never();
    return http::RedirectPolicy::SameOrigin(http::kReadRedirectHops);
}

namespace {

http::RequestOptions OptionsOf(const Call& call) {
    http::RequestOptions options;
    options.method = call.method;
    options.textBody = call.body;
    options.extraHeaders = call.extraHeaders;
    options.byteBody = call.byteBody;
    // Any change goes out on a connection of its own: on a kept-alive one that turns out dead,
    // libcurl would send the request a second time, and the service would act twice.
    options.sendOnce = call.sendOnce || call.changes;
    options.noRedirect = call.noRedirect;
    options.redirects = RedirectsOf(call);
    return options;
}

}  // namespace

std::string Send(const Call& call) {
    return SendDetailed(call).body;
}

http::Response SendDetailed(const Call& call) {
    return SendRenewingSession(call, SendWithoutRenewal);
}

http::Response SendWithoutRenewal(const Call& call) {
    return http::Perform(call.address, OptionsOf(call));
}

Call Login(std::string_view base, std::string_view account, std::string_view password) {
    return LoginWithDigest(base, account, Md5Hex(password));
}

Call LoginWithDigest(std::string_view base, std::string_view account, std::string_view passwordDigest) {
    return Post(Join(base, kAgent, "login.asp?" + VersionQuery()),
                Form().Add("username", account).AddEncoded("password", passwordDigest));
}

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

Call Avatar(std::string_view base, std::string_view key) {
    return Get(Join(base, kUpload, "upload/" + EncodeValue(key) + ".gif"));
}

Call MessageList(std::string_view base, int page) {
    return Get(Join(base, kAgent, "dxx.asp"), Form().AddNumber("page", page));
}

Call MessageContent(std::string_view base, std::string_view time, std::string_view number) {
    return Get(Join(base, kAgent, "dxxnr.asp"), Form().Add("history_time", time).Add("bianhao", number));
}

Call NextUnreadMessage(std::string_view base) {
    return Get(Join(base, kAgent, "dqxx.asp?page=1&" + VersionQuery()));
}

Call SendChatMessage(std::string_view base, std::string_view recipientId, std::string_view html) {
    return Change(
        Post(Join(base, kAgent, "send_message.asp"),
             Form().Add("duixiang_md5", recipientId).AddEncoded("news_text", EncodeEveryByte(html))));
}

Call UploadChatPicture(std::string_view base, std::string_view uploadName, std::string_view jpegBytes) {
    const std::string delimiter = "--" + std::string(kUploadBoundary);
    const std::string name = Utf8ToGbk(uploadName);
    std::string body;
    body.reserve(jpegBytes.size() + name.size() * 2 + 400);
    body.append(delimiter).append("\r\n");
    body.append("Content-Disposition: form-data; name=\"Filename\"\r\n");
    body.append("\r\n");
    body.append(name).append("\r\n");
    body.append(delimiter).append("\r\n");
    body.append("Content-Disposition: form-data; name=\"filedata\"; filename=\"")
        .append(QuotedFileName(name))
        .append("\"\r\n");
    body.append("Content-Type: application/octet-stream\r\n");
    body.append("\r\n");
    body.append(jpegBytes).append("\r\n");
    body.append(delimiter).append("--\r\n");

    Call call;
    call.address = Join(base, kUpload, "upchat.asp");
    call.method = http::Method::Post;
    // The service expects the header line exactly so, blank at the end included.
    call.extraHeaders = "Content-Type: multipart/form-data; boundary=" + std::string(kUploadBoundary) + " ";
    call.byteBody = std::move(body);
    call.changes = true;
    return call;
}

Call UserDescription(std::string_view base, std::string_view account) {
    return Post(Join(base, kPay, "user.asp"), Form().Add("username", account));
}

Call PriceList(std::string_view base) {
    return Get(Join(base, kPay, "zxjg.asp"));
}

Call CreateOrder(std::string_view base, std::string_view account, std::string_view kind,
                 std::string_view months, std::string_view amount, std::string_view balanceUsed) {
    Form form;
    form.Add("username", account).Add("lx", kind).Add("addtime", months).Add("jine", amount);
    if (!balanceUsed.empty()) form.Add("syye", balanceUsed);
    return Once(Post(Join(base, kPay, "zfb/pay.asp"), form));
}

Call CreateTopUpOrder(std::string_view base, std::string_view account, std::string_view kind,
                      std::string_view freeAmount) {
    return Once(Post(Join(base, kPay, "zfb/pay.asp"),
                     Form().Add("username", account).Add("lx", kind).Add("czje", freeAmount)));
}

Call PaymentLogin(std::string_view base, std::string_view account, std::string_view password) {
    return Post(Join(base, kPay, "zfb/login.asp"),
                Form().Add("username", account).AddEncoded("password", Md5Hex(password)));
}

Call SmsTopUp(std::string_view base, std::string_view price, std::string_view count) {
    return Once(Post(Join(base, kAgent, "zjdx.asp"), Form().Add("jine", price).Add("addsum", count)));
}

std::string DownloadPageAddress(std::string_view base) {
    return Join(base, "", "list.asp?classid=26");
}

std::string ChatPictureAddress(std::string_view base, std::string_view storedName) {
    return Join(base, kUpload, "chat/" + std::string(storedName));
}

std::string WeChatPayAddress(std::string_view base, std::string_view orderNumber, std::string_view account,
                             std::string_view freeAmount) {
    const Form query = Form()
                           .Add("out_trade_no", orderNumber)
                           .Add("body", "账号充值-" + std::string(account))
                           .Add("param", account)
                           .Add("total_fee", freeAmount);
    return Join(base, kPay, "wxpay/NATIVE.asp?" + query.text());
}

std::string PromotionLink(std::string_view base, std::string_view key) {
    return Join(base, "", "m.asp?" + Form().Add("m", key).text());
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
