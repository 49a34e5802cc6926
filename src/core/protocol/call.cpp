#include "core/protocol/call.h"

#include "core/protocol/session_renewal.h"

namespace core::protocol {

http::RedirectPolicy RedirectsOf(const Call& call) {
    // A POST (the login, an order, an upload...) is never sent on to where a redirect points, and a
    // change is answered by the page it was sent to or not at all.
    if (call.method != http::Method::Get || call.changes) return http::RedirectPolicy::Never();
    return http::RedirectPolicy::SameOrigin(http::kReadRedirectHops);
}

namespace {

http::RequestOptions OptionsOf(const Call& call) {
    http::RequestOptions options;
    options.method = call.method;
    options.textBody = call.body;
    options.extraHeaders = call.extraHeaders;
    options.byteBody = call.byteBody;
    // Any change goes out on a connection of its own: on a kept-alive one that turns out dead,
    // libcurl would send the request a second time, and the service would act twice.
    options.sendOnce = call.sendOnce || call.changes;
    options.noRedirect = call.noRedirect;
    options.redirects = RedirectsOf(call);
    return options;
}

}  // namespace

std::string Send(const Call& call) {
    return SendDetailed(call).body;
}

http::Response SendDetailed(const Call& call) {
    return SendRenewingSession(call, SendWithoutRenewal);
}

http::Response SendWithoutRenewal(const Call& call) {
    return http::Perform(call.address, OptionsOf(call));
}

}  // namespace core::protocol
