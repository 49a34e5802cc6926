#pragma once
// The finance windows' endpoints: identity, trial, products, remarks, consumption, income and my
// information (endpoints.h says how they are built).
#include <string>
#include <string_view>

#include "core/protocol/call.h"

namespace core::protocol {

// Identity, trial, products, remarks
Call SetIdentity(std::string_view base, std::string_view name, std::string_view idNumber);  // T
Call OpenTrial(std::string_view base, std::string_view user);                               // T, UTF-8 reply
Call UserProducts(std::string_view base, std::string_view user);                            // F
Call SetRemark(std::string_view base, std::string_view user, std::string_view remark);      // T

// Consumption and income
Call UserConsumption(std::string_view base, std::string_view user, int page, std::string_view order);  // L
Call OverallConsumption(std::string_view base, int page, std::string_view order, std::string_view from,
                        std::string_view to);                                                        // L
Call IncomeRecords(std::string_view base, std::string_view year, std::string_view order, int page);  // L

// My information
Call MyInfo(std::string_view base);               // F, 4 fields
Call MyRegions(std::string_view base, int page);  // region pieces
Call MyIdentity(std::string_view base);           // F, 2 fields

// The agent's web page, opened in the browser.
std::string AgentWebPage(std::string_view base);

}  // namespace core::protocol
