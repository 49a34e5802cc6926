#include "localservice/orders.h"

#include <regex>

#include "localservice/products.h"
#include "localservice/secrets.h"
#include "localservice/store.h"
#include "localservice/time_text.h"
#include "localservice/wire.h"

namespace localservice {

namespace {
std::optional<PriceItem> PriceFrom(Statement& s) {
    if (!s.Step()) return std::nullopt;
    return PriceItem{s.Int(0), s.Text(1), s.Int(2), s.Text(3), static_cast<int>(s.Int(4))};
}

// Each recommending agent above the buyer earns his rate: the direct one his direct rate, the
// one above him his sub-user rate.
void PayCommissions(Database& db, const Account& buyer, const PriceItem& item, std::int64_t priceCents,
                    const std::string& way, const std::string& at) {
    const auto direct = buyer.referrerId ? FindAccount(db, buyer.referrerId) : std::nullopt;
    const auto upper = direct && direct->referrerId ? FindAccount(db, direct->referrerId) : std::nullopt;
    const std::string productName(item.product == "sim" ? kSimProductName : kAutoProductName);
    const std::string duration = std::to_string(item.months) + "个月";
    for (const auto& [agent, ratio] :
         {std::pair{direct, direct ? direct->rateDirect : 0}, std::pair{upper, upper ? upper->rateSub : 0}}) {
        if (!agent) continue;
        const std::int64_t commission = priceCents * ratio / 100;
        db.Run(
            "INSERT INTO consumption (agent_id, user_id, product, duration, amount_cents, ratio, "
            "commission_cents, "
            "at, way, note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '在线开通')",
            agent->id, buyer.id, productName, duration, priceCents, ratio, commission, at, way);
        ChangeBalance(db, agent->id, commission, "佣金收入", "未结算", at);
    }
}
}  // namespace

std::string PriceListOf(Database& db, std::int64_t accountId) {
    Statement s = db.Query("SELECT price_list FROM accounts WHERE id = ?", accountId);
    return s.Step() ? s.Text(0) : std::string(kStandardPriceList);
}

std::optional<PriceItem> FindPriceByMonths(Database& db, std::string_view list, int months) {
    Statement s = db.Query(
        "SELECT position, name, price_cents, product, months FROM prices "
        "WHERE list = ? AND kind = 'time' AND months = ? AND name != '' ORDER BY position LIMIT 1",
        list, months);
    return PriceFrom(s);
}

std::optional<PriceItem> FindPrice(Database& db, std::int64_t position) {
    Statement s = db.Query(
        "SELECT position, name, price_cents, product, months FROM prices WHERE position = ?", position);
    return PriceFrom(s);
}

std::int64_t TopUpCredit(Database& db, std::string_view list, std::int64_t paidCents) {
    Statement s =
        db.Query("SELECT name FROM prices WHERE list = ? AND kind = 'note' ORDER BY position LIMIT 1", list);
    if (!s.Step()) return paidCents;
    static const std::regex kBonus(R"(\*充(\d+)送(\d+)\))");
    std::smatch m;
    const std::string note = s.Text(0);
    if (!std::regex_search(note, m, kBonus)) return paidCents;
    const std::int64_t a = std::stoll(m[1]), b = std::stoll(m[2]);
    return a > 0 ? paidCents * (a + b) / a : paidCents;
}

std::string CreateOrder(Database& db, Order order) {
    const std::time_t now = NowSeconds();
    std::string stamp = FormatTime(now);
    std::erase_if(stamp, [](char c) { return c < '0' || c > '9'; });
    order.number = "LNL" + stamp + RandomLetters(8);
    db.Run(
        "INSERT INTO orders (number, account_id, kind, price_position, amount_cents, balance_cents, "
        "topup_cents, price_list, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        order.number, order.accountId, order.kind,
        order.pricePosition ? std::optional<std::int64_t>(order.pricePosition) : std::nullopt,
        order.amountCents, order.balanceCents, order.topUpCents, order.priceList, FormatTime(now));
    return order.number;
}

std::optional<Order> FindOrder(Database& db, std::string_view number) {
    Statement s = db.Query(
        "SELECT number, account_id, kind, COALESCE(price_position, 0), amount_cents, "
        "balance_cents, topup_cents, price_list, paid, created_at FROM orders WHERE number = ?",
        number);
    if (!s.Step()) return std::nullopt;
    return Order{s.Text(0), s.Int(1), s.Text(2), s.Int(3),      s.Int(4),
                 s.Int(5),  s.Int(6), s.Text(7), s.Int(8) != 0, s.Text(9)};
}

std::string PaymentWay(const Order& order) {
    if (order.pricePosition && order.amountCents == 0) return "余额支付";
    if (order.kind == "0") return "支付宝";
    if (order.kind == "1") return "微信支付";
    return "现金银行转账";
}

std::string CompleteOrder(Database& db, std::string_view number) {
    const auto order = FindOrder(db, number);
    if (!order) return "订单不存在";
    if (order->paid) return "该订单已支付，无需重复支付";
    const auto buyer = FindAccount(db, order->accountId);
    const std::time_t now = NowSeconds();
    const std::string at = FormatTime(now);

    Transaction transaction(db);
    db.Run("UPDATE orders SET paid = 1, paid_at = ? WHERE number = ?", at, order->number);
    if (!order->pricePosition) {
        const std::int64_t credit = TopUpCredit(db, order->priceList, order->topUpCents);
        ChangeBalance(db, buyer->id, credit, "账户充值",
                      "充值" + MoneyText(order->topUpCents) + "元，到账" + MoneyText(credit) + "元", at);
        transaction.Commit();
        return "支付成功，账户" + buyer->account + "余额增加" + MoneyText(credit) + "元";
    }
    const auto item = FindPrice(db, order->pricePosition);
    if (!item) return "该商品已下架，订单无法完成";
    if (order->balanceCents > buyer->balanceCents) return "账户余额不足，订单无法完成";
    if (order->balanceCents > 0) {
        ChangeBalance(db, buyer->id, -order->balanceCents, "余额抵扣", "订单" + order->number, at);
    }
    const auto current = FindProduct(db, buyer->id, item->product);
    const std::time_t expiry = AddMonths(ExtensionBase(current, now), item->months);
    PutProduct(db, buyer->id, item->product, expiry, "正式用户", now);
    PayCommissions(db, *buyer, *item, order->amountCents + order->balanceCents, PaymentWay(*order), at);
    transaction.Commit();
    return "支付成功，账户" + buyer->account + "的" + item->name + "已开通，到期时间：" + FormatTime(expiry);
}

}  // namespace localservice
