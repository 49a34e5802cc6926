#pragma once
// The labels of MyInfoWindow filled from the agent's own record (myxx.asp).
#include <optional>
#include <string>
#include <string_view>

namespace finance {

struct MyInfoLabels {
    std::string recommendedRate;  // 标签EX11
    std::string subRate;          // 标签EX9
    std::string balance;          // 标签EX8
    std::string sms;              // 标签EX3
};

// A record of exactly 4 fields: the two rates and the SMS balance as sent, the balance rounded to
// 2 decimals in shortest form with "元". Anything else: nullopt, and the labels stay as they are.
std::optional<MyInfoLabels> ReadMyInfo(std::string_view reply);

// The agent's name and ID-card number (xmxx.asp): exactly 2 fields once the identity is set.
struct Identity {
    std::string name;
    std::string idNumber;
};
std::optional<Identity> ReadIdentity(std::string_view reply);

}  // namespace finance
