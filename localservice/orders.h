#pragma once
// Orders for service time or balance, paid on the payment pages or at once from the balance.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "localservice/database.h"

namespace localservice {

// Each agent is offered one price list, named on his account; users get the standard one.
inline constexpr std::string_view kStandardPriceList = "standard";
std::string PriceListOf(Database& db, std::int64_t accountId);

struct Order {
    std::string number;
    std::int64_t accountId = 0;
    std::string kind;                // "0" Alipay, "1" WeChat, "2" cash or bank transfer
    std::int64_t pricePosition = 0;  // 0: a balance top-up
    std::int64_t amountCents = 0;    // still to pay
    std::int64_t balanceCents = 0;   // paid from the balance
    std::int64_t topUpCents = 0;
    std::string priceList = std::string(kStandardPriceList);  // whose note gives the top-up bonus
    bool paid = false;
    std::string createdAt;
};

struct PriceItem {
    std::int64_t position = 0;
    std::string name;
    std::int64_t priceCents = 0;
    std::string product;  // "auto" or "sim"
    int months = 0;
};

std::optional<PriceItem> FindPriceByMonths(Database& db, std::string_view list, int months);
std::optional<PriceItem> FindPrice(Database& db, std::int64_t position);

// Paying A yuan adds A + B: the bonus written in the price list's note as "*充A送B)"; a note
// without it adds what was paid.
std::int64_t TopUpCredit(Database& db, std::string_view list, std::int64_t paidCents);

// Stores a new order and returns its number.
std::string CreateOrder(Database& db, Order order);
std::optional<Order> FindOrder(Database& db, std::string_view number);

// Marks the order paid and applies it: balance used, time added or balance credited, and the
// commission of the recommending agents. Returns what the payment page tells the payer.
std::string CompleteOrder(Database& db, std::string_view number);

std::string PaymentWay(const Order& order);

}  // namespace localservice
