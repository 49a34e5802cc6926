// Pages for the agent's web browser: payment, download, programme and registration pages. They are
// GBK HTML; values from the request are escaped before they are written into a page.
#include <cctype>
#include <string>
#include <variant>

#include "core/digest.h"
#include "localservice/endpoints.h"
#include "localservice/orders.h"
#include "localservice/store.h"
#include "localservice/time_text.h"

namespace localservice {

namespace {
// Only the value is escaped. The label goes into the page as it is, so callers must pass fixed
// text.
std::string Row(std::string_view label, std::string_view value) {
    return "<tr><th>" + std::string(label) + "</th><td>" + HtmlEscape(value) + "</td></tr>";
}

// Looks the key up in the undecoded query and decodes only the value found, so an encoded "&" or
// "=" inside a value cannot split it. The first match wins. A missing key and an empty value both
// give an empty string.
std::string RawQueryValue(const Incoming& in, std::string_view key) {
    const std::string& target = in.http.target;
    const std::size_t q = target.find('?');
    // The target "/a?x=1&y=2" leaves "x=1&y=2" to walk through; without a "?" the loop below does
    // not run.
    std::string_view query =
        q == std::string::npos ? std::string_view() : std::string_view(target).substr(q + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // An item without "=" would compare as a whole and could equal the key, so the second
        // condition skips it. Only the first "=" separates: "body=a=b" gives "a=b".
        if (item.substr(0, item.find('=')) == key && item.find('=') != std::string_view::npos) {
            return DecodeBrowserValue(item.substr(item.find('=') + 1));
        }
    }
    return {};
}

// Shows an order without changing it. While the order is unpaid the page carries a form that leads
// to PayOrder.
Reply OrderPage(Context& context, const Incoming& in) {
    const auto order = FindOrder(context.db, in.Param("no"));
    if (!order) return HtmlPage("订单不存在", "<h2>订单不存在</h2>");
    const auto account = FindAccount(context.db, order->accountId);
    // Position 0 means the order names no price entry; the page then calls it an account top-up.
    const auto item = order->pricePosition ? FindPrice(context.db, order->pricePosition) : std::nullopt;
    std::string body = "<h2>澜鹭在线支付 - " + HtmlEscape(PaymentWay(*order)) + "</h2><table>" +
                       Row("订单号", order->number) + Row("软件账号", account->account) +
                       Row("商品", item ? item->name : "账号充值") +
                       Row("需要支付", MoneyText2(order->amountCents) + "元");
    if (order->balanceCents) body += Row("余额抵扣", MoneyText2(order->balanceCents) + "元");
    body += Row("创建时间", order->createdAt) + Row("状态", order->paid ? "已支付" : "待支付") + "</table>";
    if (order->kind == "2" && !order->paid) {
        body += "<p>请转账至：澜鹭科技 开户行：演示银行 账号：6222 0000 0000 0000，转账后点击下方按钮。</p>";
    }
    if (!order->paid) {
        // The form has no action, so the browser posts to the page's own address, where the POST
        // route is PayOrder. It reads the hidden field "no".
        body += "<form method=\"post\"><input type=\"hidden\" name=\"no\" value=\"" +
                HtmlEscape(order->number) + "\"><button type=\"submit\">确认支付（演示）</button></form>";
    }
    return HtmlPage("澜鹭在线支付", body);
}

// The demo's payment buttons stand in for the payment provider's confirmation: they pay only from
// the machine the service runs on, whatever address it is bound to.
Reply NotFromThisMachine() {
    Reply reply = HtmlPage("支付失败", "<h2>演示支付只能在运行服务的电脑上完成</h2>");
    reply.status = 403;
    return reply;
}

// The machine check comes before the order is touched. The text CompleteOrder returns is shown
// whatever the outcome, so it has to make sense to the payer.
Reply PayOrder(Context& context, const Incoming& in) {
    if (!in.FromThisMachine()) return NotFromThisMachine();
    return HtmlPage("支付结果", "<h2>" + HtmlEscape(CompleteOrder(context.db, in.Param("no"))) + "</h2>");
}

// The WeChat order as the client names it: its number, the account and the amount of the address.
struct WeChatOrder {
    // The client's number with "WX" in front: "123" is stored as "WX123".
    std::string stored;  // the order's number on the service
    std::int64_t accountId = 0;
    std::int64_t cents = 0;
};

// The order the values name, or the text of what is wrong with them.
std::variant<WeChatOrder, std::string> ReadWeChatOrder(Database& db, std::string_view number,
                                                       std::string_view accountName, std::string_view fee) {
    // Both values are looked up first, but the order of the tests below decides which problem is
    // reported when several apply.
    const auto account = FindAccountByName(db, accountName);
    const auto amount = ParseCents(fee);
    if (!account) return std::string("充值账号不存在");
    // Amounts are in cents, so 10000 is 100 yuan: 100 yuan passes, while 150 yuan (15000) leaves
    // 5000 and is refused.
    if (!amount || *amount <= 0 || *amount % 10000 != 0) return std::string("金额必须是100的整数倍");
    // A number that CleanField would alter is refused rather than corrected, so the client and the
    // service keep the same one. The limit of 64 bytes applies before the prefix is added.
    if (number.empty() || number.size() > 64 || CleanField(number) != number)
        return std::string("订单号不正确");
    return WeChatOrder{"WX" + std::string(number), account->id, *amount};
}

// The WeChat page has no order on the service yet: the page the client opens places it, pending,
// under the client's number; paying then pays that order, once, for its amount.
Reply WeChatPage(Context& context, const Incoming& in) {
    // Nothing is written until ReadWeChatOrder has accepted the values. From then on the page is
    // built from the stored order, apart from the client's number and the product name.
    Database& db = context.db;
    const std::string number = RawQueryValue(in, "out_trade_no");
    const auto read = ReadWeChatOrder(db, number, RawQueryValue(in, "param"), RawQueryValue(in, "total_fee"));
    if (const auto* problem = std::get_if<std::string>(&read)) {
        return HtmlPage("微信支付", "<h2>" + HtmlEscape(*problem) + "</h2>");
    }
    const WeChatOrder& wanted = std::get<WeChatOrder>(read);
    // Opening or reloading the page again finds the order and skips the insert, so one number
    // keeps one order.
    if (!FindOrder(db, wanted.stored)) {
        // The full amount is entered both as the price and as the top-up, and the kind is fixed at
        // '1'.
        db.Run(
            "INSERT INTO orders (number, account_id, kind, amount_cents, topup_cents, price_list, "
            "created_at) "
            "VALUES (?, ?, '1', ?, ?, ?, ?)",
            wanted.stored, wanted.accountId, wanted.cents, wanted.cents, PriceListOf(db, wanted.accountId),
            FormatTime(NowSeconds()));
    }
    // An order placed before under this number is shown as it was placed.
    const auto order = FindOrder(db, wanted.stored);
    // The account and fee come from the stored order, not the request, since WeChatPay compares
    // the posted values with that order. ParseCents must therefore read the text MoneyText writes
    // back as the same cents.
    const auto account = FindAccount(db, order->accountId);
    const std::string fee = MoneyText(order->amountCents);
    std::string body = "<h2>微信支付</h2><p>请使用微信扫一扫完成支付（演示页面）。</p><table>" +
                       Row("订单号", number) + Row("商品", RawQueryValue(in, "body")) +
                       Row("充值账号", account->account) + Row("金额", fee + "元") +
                       Row("状态", order->paid ? "已支付" : "待支付") + "</table>";
    if (!order->paid) {
        // The client's number is posted without "WX" because ReadWeChatOrder adds it again;
        // posting the stored number would look for "WXWX123".
        body += "<form method=\"post\"><input type=\"hidden\" name=\"out_trade_no\" value=\"" +
                HtmlEscape(number) + "\"><input type=\"hidden\" name=\"param\" value=\"" +
                HtmlEscape(account->account) + "\"><input type=\"hidden\" name=\"total_fee\" value=\"" +
                HtmlEscape(fee) + "\"><button type=\"submit\">模拟扫码支付完成</button></form>";
    }
    return HtmlPage("微信支付", body);
}

// Pays the order the page placed; the values posted must be that order's.
Reply WeChatPay(Context& context, const Incoming& in) {
    // Checked before any value is read, so other machines learn nothing about accounts or orders.
    if (!in.FromThisMachine()) return NotFromThisMachine();
    Database& db = context.db;
    const auto read = ReadWeChatOrder(db, in.Param("out_trade_no"), in.Param("param"), in.Param("total_fee"));
    if (const auto* problem = std::get_if<std::string>(&read)) {
        return HtmlPage("支付失败", "<h2>" + HtmlEscape(*problem) + "</h2>");
    }
    const WeChatOrder& paid = std::get<WeChatOrder>(read);
    const auto order = FindOrder(db, paid.stored);
    // Paying does not create an order: the page has to be opened first to place it.
    if (!order) return HtmlPage("支付失败", "<h2>订单不存在</h2>");
    // The number alone is not enough. If the order was placed for 10000 cents and 20000 is posted,
    // it stays unpaid.
    if (order->accountId != paid.accountId || order->amountCents != paid.cents) {
        return HtmlPage("支付失败", "<h2>支付信息与订单不符</h2>");
    }
    return HtmlPage("支付结果", "<h2>" + HtmlEscape(CompleteOrder(db, paid.stored)) + "</h2>");
}

Reply DownloadPage(Context& context, const Incoming& in) {
    if (in.Param("classid") != "26") return HtmlPage("栏目不存在", "<h2>栏目不存在</h2>");
    // The minimum version can be set by a request to the settings page, so it is escaped like
    // other outside text.
    const std::string version = HtmlEscape(context.settings.minVersion);
    return HtmlPage("澜鹭代理客户端下载",
                    "<h2>澜鹭代理客户端下载</h2><table><tr><th>版本</th><th>说明</th></tr>"
                    "<tr><td>" +
                        version +
                        "</td><td>当前要求的最低版本</td></tr>"
                        "<tr><td>1.1</td><td>代理用户管理、佣金查询、消息中心、在线充值</td></tr></table>");
}

Reply AgentProgrammePage(Context&, const Incoming&) {
    return HtmlPage(
        "澜鹭代理计划",
        "<h2>澜鹭代理计划</h2>"
        "<p>通过您的推广链接注册的用户成为您的推荐代理用户，他们推荐的用户成为您的子级代理用户。</p>"
        "<p>佣金比例会根据用户推荐的数量而逐级提高；用户获得的佣金会累计显示在可用资金。</p>"
        "<p>区域代理为商业代理：独享区域代理单独拥有地区，共享区域代理与其他代理商共同拥有地区。</p>");
}

// The key travels in the form's address, so the POST names the same agent again through "m". An
// empty notice leaves out the red line. The maxlength values only guide the browser; Registration
// checks the lengths itself.
std::string RegistrationForm(std::string_view key, std::string_view agent, std::string_view notice) {
    return "<h2>注册澜鹭账号</h2><p>推荐人：" + HtmlEscape(agent) + "</p>" +
           (notice.empty() ? "" : "<p style=\"color:red\">" + HtmlEscape(notice) + "</p>") +
           "<form method=\"post\" action=\"m.asp?m=" + HtmlEscape(key) +
           "\"><p>账号：<input name=\"account\" maxlength=\"20\"></p>"
           "<p>密码：<input name=\"password\" type=\"password\" maxlength=\"32\"></p>"
           "<p>手机号：<input name=\"mobile\" maxlength=\"11\"></p>"
           "<p><button type=\"submit\">注 册</button></p></form>";
}

// 2 to 20 characters: letters, digits, "_" and Chinese characters; nothing a reply record could split at.
bool IsAcceptableAccount(std::string_view account) {
    std::size_t characters = 0;
    for (const char c : account) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80 && !std::isalnum(b) && c != '_') return false;
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "ab汉" is
        // 5 bytes but 3 characters.
        characters += (b & 0xC0) != 0x80;
    }
    return characters >= 2 && characters <= 20;
}

bool IsMobile(std::string_view mobile) {
    // The length is tested first, so mobile[0] exists when it is read.
    if (mobile.size() != 11 || mobile[0] != '1') return false;
    for (const char c : mobile) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Serves both the empty form and its submission. The agent is looked up from the key on each
// request, and without one neither the form nor an account is given.
Reply Registration(Context& context, const Incoming& in) {
    Database& db = context.db;
    const std::string key = in.Param("m");
    const auto agent = FindAccountByChatKey(db, key);
    if (!agent) return HtmlPage("推广链接无效", "<h2>推广链接无效，请向您的推荐人索取正确的链接</h2>");
    if (in.http.method != "POST") return HtmlPage("注册澜鹭账号", RegistrationForm(key, agent->account, ""));

    const std::string account = in.Param("account"), password = in.Param("password"),
                      mobile = in.Param("mobile");
    std::string problem;
    // The first problem found is the one shown. The database is asked last, once the formats are
    // right. The mobile number is optional, so it is tested only when given, and the password
    // length is in bytes.
    if (!IsAcceptableAccount(account)) {
        problem = "账号为2到20个字，只能包含字母、数字、下划线和汉字";
    } else if (password.size() < 6 || password.size() > 32) {
        problem = "密码为6到32位";
    } else if (!mobile.empty() && !IsMobile(mobile)) {
        problem = "手机号格式不正确";
    } else if (FindAccountForLogin(db, account) || (!mobile.empty() && FindAccountForLogin(db, mobile))) {
        problem = "账号或手机号已被注册";
    }
    if (!problem.empty()) return HtmlPage("注册澜鹭账号", RegistrationForm(key, agent->account, problem));

    const std::string now = FormatTime(NowSeconds());
    // The account and the agent's notice are written inside one transaction, so they are kept
    // together; the success page is built after the commit.
    Transaction transaction(db);
    InsertAccount(db, NewAccount{account, core::Md5Hex(password), mobile, agent->id, "", now});
    // The notice goes to the agent's chat key with the administrator as sender. The account name
    // is escaped before it is stored, so the content is already HTML.
    db.Run(
        "INSERT INTO messages (recipient_key, sender_name, sender_key, title, at, content) "
        "VALUES (?, '系统消息', ?, '新用户注册通知', ?, ?)",
        agent->chatKey, context.settings.adminId, now,
        "用户" + HtmlEscape(account) + "通过您的推广链接注册成功，已成为您的推荐代理用户。");
    transaction.Commit();
    return HtmlPage("注册成功", "<h2>注册成功</h2><p>您的账号：" + HtmlEscape(account) + "</p>");
}
}  // namespace

// Each payment address has a GET that shows the order and a POST that pays it. All routes are
// public, so limits such as the machine check belong in the handlers.
void AddBrowserPages(Router& router) {
    const std::string pay(kPayPages);
    router.Get(pay + "zfb/order.asp", Access::Public, OrderPage);
    router.Post(pay + "zfb/order.asp", Access::Public, PayOrder);
    router.Get(pay + "wxpay/NATIVE.asp", Access::Public, WeChatPage);
    router.Post(pay + "wxpay/NATIVE.asp", Access::Public, WeChatPay);
    router.Get("/list.asp", Access::Public, DownloadPage);
    router.Get("/lnldl/", Access::Public, AgentProgrammePage);
    router.GetOrPost("/m.asp", Access::Public, Registration);
}

}  // namespace localservice
