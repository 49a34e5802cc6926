/*
 * Keeps one row per account and product, and finds the moment an extension counts from.
 * ExtensionBase takes what FindProduct returns, so an account without the product needs no special
 * case.
 */
#include "localservice/products.h"

#include "localservice/time_text.h"

namespace localservice {

std::optional<Product> FindProduct(Database& db, std::int64_t accountId, std::string_view product) {
    Statement s = db.Query(
        "SELECT expiry, user_type, opened_at, last_login FROM products "
        "WHERE account_id = ? AND product = ?",
        accountId, product);
    if (!s.Step()) return std::nullopt;
    return Product{s.Text(0), s.Text(1), s.Text(2), s.Text(3)};
}

void PutProduct(Database& db, std::int64_t accountId, std::string_view product, std::time_t newExpiry,
                std::string_view userType, std::time_t now) {
    // The conflict branch leaves opened_at and last_login alone, so `now` matters only when the
    // row is first made.
    db.Run(
        "INSERT INTO products (account_id, product, expiry, user_type, opened_at) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT(account_id, product) DO UPDATE SET expiry = excluded.expiry, user_type = "
        "excluded.user_type",
        accountId, product, FormatTime(newExpiry), userType, FormatTime(now));
}

std::time_t ExtensionBase(const std::optional<Product>& product, std::time_t now) {
    if (!product) return now;
    // An expiry that has passed or does not parse gives now, so a lapsed product loses no days to
    // the gap.
    const auto expiry = ParseTime(product->expiry);
    return expiry && *expiry > now ? *expiry : now;
}

}  // namespace localservice
