/*
 * Serves the agent's payment requests: describing a user, listing prices, creating an order and
 * unlocking a user's balance by password. BalanceLogin records the account for the session, and
 * CreateOrderPage looks for that record before it accepts a balance share. Listing and ordering
 * both take the price list that PriceListOf gives for the agent, so an order is checked against
 * the list the agent was shown. Refusals are plain text, and a created order is answered with its
 * page address between braces.
 */
#include "localservice/endpoints.h"
#include "localservice/orders.h"
#include "localservice/products.h"
#include "localservice/store.h"

namespace localservice {

namespace {
constexpr std::string_view kNeedBalanceLogin = "余额抵扣需要登录";

// Drops the first character of kPayPages before joining, so the site address has to bring the
// separator itself.
std::string OrderPageAddress(const Incoming& in, const std::string& number) {
    return in.SiteAddress() + std::string(kPayPages.substr(1)) + "zfb/order.asp?no=" + number;
}

// A one-byte ":" follows "余额": the client reads the balance from the byte after it.
Reply UserDescription(Context& context, const Incoming& in) {
    const auto account = FindAccountByName(context.db, in.Param("username"));
    if (!account) return Text("该账号不存在，请核对后再输入");
    const auto product = FindProduct(context.db, account->id, "auto");
    return Text("用户名：" + account->account + "，用户类型：" + (product ? product->userType : "未开通") +
                "，到期时间：" + (product ? product->expiry : "-") +
                "，可用余额:" + MoneyText(account->balanceCents));
}

// The agent's own list: name and price pairs, an emptied pair kept as it was entered, then the note.
Reply PriceList(Context& context, const Incoming& in) {
    Statement s =
        context.db.Query("SELECT kind, name, price_cents FROM prices WHERE list = ? ORDER BY position",
                         PriceListOf(context.db, in.AccountId()));
    std::vector<std::string> elements;
    while (s.Step()) {
        elements.push_back(s.Text(1));
        // The note adds one element and every other row adds two: two prices and a note give five
        // fields.
        if (s.Text(0) != "note") elements.push_back(MoneyText(s.Int(2)));
    }
    // A list holding nothing but its note yields one element and counts as a failure too.
    if (elements.size() < 2) return Text("价格获取失败");
    return Text(JoinFields(elements, "|"));
}

Reply CreateOrderPage(Context& context, const Incoming& in) {
    Database& db = context.db;
    const auto account = FindAccountByName(db, in.Param("username"));
    if (!account) return Text("充值账号不存在，请核对后再输入");
    const std::string kind = in.Param("lx");
    if (kind != "0" && kind != "1" && kind != "2") return Text(kBadParameters);

    Order order;
    order.accountId = account->id;
    order.kind = kind;
    order.priceList = PriceListOf(db, in.AccountId());
    if (in.Has("czje")) {
        // A top-up names its amount freely and returns before any price is looked up. Amounts are
        // in cents, so 30000 (300 yuan) passes and 15000 is refused.
        const auto amount = ParseCents(in.Param("czje"));
        if (!amount || *amount <= 0) return Text("金额必须大于0");
        if (*amount % 10000 != 0) return Text("金额必须是100的整数倍");
        order.amountCents = order.topUpCents = *amount;
        return Text("创建订单成功{" + OrderPageAddress(in, CreateOrder(db, order)) + "}");
    }

    const auto months = ParseCount(in.Param("addtime"));
    // An unreadable month count skips the lookup and gets the same refusal as a duration that is
    // not on the list.
    const auto item =
        months ? FindPriceByMonths(db, order.priceList, static_cast<int>(*months)) : std::nullopt;
    if (!item) return Text("该时长已下架，请刷新价格后重试");
    const auto amount = ParseCents(in.Param("jine"));
    // Without "syye" the balance share is 0; with it, text that does not parse leaves the value
    // empty and the order is refused below.
    const auto balance = in.Has("syye") ? ParseCents(in.Param("syye")) : std::optional<std::int64_t>(0);
    if (!amount || !balance || *amount < 0 || *balance < 0) return Text(kBadParameters);
    // The test is on the presence of "syye", so even a share of 0 needs the balance login.
    if (in.Has("syye") && !in.session->balanceLogins.contains(account->id)) return Text(kNeedBalanceLogin);
    if (*balance > account->balanceCents) return Text("可用余额不足，请重新计算支付金额");
    // Money and balance must add up to the current price: at 30000 cents with 10000 from the
    // balance, only 20000 is accepted. A client with an old price fails here.
    if (*amount + *balance != item->priceCents) return Text("订单金额与价格不符，请刷新价格后重试");
    order.pricePosition = item->position;
    order.amountCents = *amount;
    order.balanceCents = *balance;
    const std::string number = CreateOrder(db, order);
    // Nothing left to pay: the balance settles it now; the page only shows the result.
    if (*amount == 0) CompleteOrder(db, number);
    return Text("创建订单成功{" + OrderPageAddress(in, number) + "}");
}

Reply BalanceLogin(Context& context, const Incoming& in) {
    const auto account = FindAccountByName(context.db, in.Param("username"));
    if (!account) return Text("该账号不存在，请核对后再输入");
    // The key depends on the account alone, so failures from different sessions count together.
    // The guard is asked before the password is compared.
    const std::string key = LoginGuard::AccountKey(account->id);
    if (const auto refusal = context.logins.Refusal(key)) return Text(*refusal);
    if (!PasswordMatches(context.db, account->id, in.Param("password"))) {
        context.logins.Failed(key);
        return Text("密码错误，请重新输入");
    }
    context.logins.Succeeded(key);
    // The permission covers this session and this account; another user's balance needs a login of
    // its own.
    context.sessions.AllowBalance(in.session->token, account->id);
    return Text("success");
}
}  // namespace

void AddPaymentPages(Router& router) {
    const std::string base(kPayPages);
    router.Post(base + "user.asp", Access::Agent, UserDescription);
    router.Get(base + "zxjg.asp", Access::Agent, PriceList);
    router.Post(base + "zfb/pay.asp", Access::Agent, CreateOrderPage);
    router.Post(base + "zfb/login.asp", Access::Agent, BalanceLogin);
}

}  // namespace localservice
