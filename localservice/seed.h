#pragma once
// Demo data: deterministic for a given day, Chinese names, enough records to page through. Each
// seeding step draws from dice of its own, seeded from the step's name, so a step added, removed
// or drawing more leaves the records of every other step as they were.
#include <array>
#include <ctime>
#include <string>
#include <string_view>

#include "localservice/database.h"

namespace localservice {

struct DemoAgent {
    std::string_view account;
    std::string_view password;
    std::string_view mobile;
};
// The first holds regions and has an avatar; the second has neither, an identity already set and
// no SMS left. Both are offered the standard price list (an emptied entry among them). The third
// and fourth only pay: the third holds 30 yuan, below the 100 of the one duration of his
// five-element price list; the fourth holds 150 yuan, and his price list has no top-up bonus.
inline constexpr std::array<DemoAgent, 4> kDemoAgents{{{"daili001", "lnl123456", "13800000001"},
                                                       {"daili002", "lnl654321", "13900000002"},
                                                       {"daili003", "lnl333333", "13700000003"},
                                                       {"daili004", "lnl444444", "13600000004"}}};
// Every demo user's password.
inline constexpr std::string_view kDemoUserPassword = "123456";

// Fills an empty database; a database that already holds accounts is left as it is. `moreUsers`
// direct users (with remarks now and then, no sub-users) follow the first agent's own, for lists
// of many pages; the rest of the demo data stays as it is without them.
void SeedDemo(Database& db, std::time_t now, const std::string& adminId, int moreUsers = 0);

}  // namespace localservice
