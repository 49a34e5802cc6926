#pragma once
// A request to the service as the endpoint functions build it (endpoints.h and each subsystem's
// <subsystem>_endpoints.h), and the one routine that sends it. Windows and the ui layer need only
// this; the endpoints a window calls come from its subsystem's header.
#include <string>

#include "core/http/request.h"

namespace core::protocol {

struct Call {
    std::string address;
    http::Method method = http::Method::Get;
    std::string body;          // form text body (POST)
    std::string extraHeaders;  // only the multipart upload sets one
    std::string byteBody;      // only the multipart upload sets one
    bool sendOnce = false;     // orders and purchases: never sent twice by the transport
    // The call changes something at the service (an order, a payment, a remark, a message...): it
    // is never repeated on the agent's behalf, and one intent of his sends it once.
    bool changes = false;
    // A redirect is not followed: the reply is the 3xx itself (pictures of a message, which may
    // come only from where their address says).
    bool noRedirect = false;
};

// The redirects a call follows: none for a POST or a change, a few on the same scheme and host for
// a read (GET).
http::RedirectPolicy RedirectsOf(const Call& call);

// Runs the call through the one request routine: the reply body bytes, empty on failure. A reply
// saying the agent is not logged in renews the session first (session_renewal.h).
std::string Send(const Call& call);
// The same, keeping status and transport error apart.
http::Response SendDetailed(const Call& call);
// The one request routine alone, without the session's renewal: the renewal's own login.
http::Response SendWithoutRenewal(const Call& call);

}  // namespace core::protocol
