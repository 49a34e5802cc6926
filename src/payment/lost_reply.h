#pragma once
// A request that charges (an order, an SMS top-up) can fail two ways that the agent must tell
// apart: nothing came back at all, or the service answered and its reply was lost on the way (cut
// off, or over the size limit). In the second case the service has acted on the request.
#include "core/http/request.h"

namespace payment {

inline bool ServiceActedButReplyLost(const core::http::Response& response) {
    return !response.ok() && response.status != 0;
}

}  // namespace payment
