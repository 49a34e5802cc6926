#pragma once
// The two products of a software account and their expiry.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "localservice/database.h"

namespace localservice {

inline constexpr std::string_view kAutoProductName = "澜鹭自动交易系统";
inline constexpr std::string_view kSimProductName = "澜鹭模拟炒股系统";

struct Product {
    std::string expiry;
    std::string userType;
    std::string openedAt;
    std::string lastLogin;
};

// `product` is "auto" or "sim".
std::optional<Product> FindProduct(Database& db, std::int64_t accountId, std::string_view product);

// Sets the expiry to `newExpiry` (opening the product if needed) and the user type.
void PutProduct(Database& db, std::int64_t accountId, std::string_view product, std::time_t newExpiry,
                std::string_view userType, std::time_t now);

// From the later of now and the current expiry.
std::time_t ExtensionBase(const std::optional<Product>& product, std::time_t now);

}  // namespace localservice
