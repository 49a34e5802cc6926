#pragma once
// The labels of MyInfoWindow filled from the agent's own record (myxx.asp).
#include <string>

#include "core/http/request.h"
#include "core/protocol/reply.h"

namespace finance {

struct MyInfoLabels {
    std::string recommendedRate;  // 标签EX11
    std::string subRate;          // 标签EX9
    std::string balance;          // 标签EX8
    std::string sms;              // 标签EX3
};

// A record of exactly 4 fields is the Value: the two rates and the SMS balance as sent, the
// balance rounded to 2 decimals in shortest form with "元". No answer or any other reply (a
// Message with its text) leaves the labels as they are.
core::protocol::Reply<MyInfoLabels> ReadMyInfo(const core::http::Response& reply);

// The agent's name and ID-card number (xmxx.asp): a Value of exactly 2 fields once the identity
// is set.
struct Identity {
    std::string name;
    std::string idNumber;
};
core::protocol::Reply<Identity> ReadIdentity(const core::http::Response& reply);

}  // namespace finance
