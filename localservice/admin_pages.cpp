// Switches for tests, reachable from this machine only.
#include "localservice/endpoints.h"

namespace localservice {

namespace {
bool FromLoopback(const Incoming& in) {
    return IsLoopback(in.http.remote_addr);
}

Reply Forbidden() {
    Reply reply = Text("forbidden");
    reply.status = 403;
    return reply;
}

// ?path=P&kind=K[&arg=A][&page=N] sets a fault ("*" for every page, kind "none" removes it; with
// page, only the requests for that page of a list meet it); ?clear=1 removes all.
Reply FaultSwitch(Context& context, const Incoming& in) {
    if (!FromLoopback(in)) return Forbidden();
    if (in.Has("clear")) {
        context.faults.Clear();
        return Text("OK");
    }
    const std::string path = FaultKey(in.Param("path"));
    auto fault = ParseFault(in.Param("kind"), in.Param("arg"));
    const auto page = in.Has("page") ? ParseCount(in.Param("page")) : std::optional<std::int64_t>(0);
    if (path.empty() || !fault || !page || *page > 1000000)
        return Text(
            "bad fault: "
            "path=PATH&kind=delay|drop|truncate|http500|badgbk|oversize|trickle|reply|redirect|none[&arg=A]"
            "[&page=N]");
    fault->page = static_cast<int>(*page);
    context.faults.Set(path, *fault);
    return Text("OK");
}

// The database, sessions, faults, settings, request counts and uploads as the service started: tests that
// share one service start each from the same demo data.
Reply Reset(Context& context, const Incoming& in) {
    if (!FromLoopback(in)) return Forbidden();
    context.resetToStart();
    return Text("OK");
}

// ?min_version=V: clients below V are told to upgrade.
Reply SettingsSwitch(Context& context, const Incoming& in) {
    if (!FromLoopback(in)) return Forbidden();
    if (in.Has("min_version")) context.settings.minVersion = in.Param("min_version");
    return Text("OK");
}

// ?clear=1 ends every session, as a restart of the service does, and keeps everything else: clients
// are then answered "请先登录" until they log in again.
Reply SessionSwitch(Context& context, const Incoming& in) {
    if (!FromLoopback(in)) return Forbidden();
    if (!in.Has("clear")) return Text("bad sessions switch: clear=1");
    context.sessions.Clear();
    return Text("OK");
}

// ?path=P: how many requests reached that page so far ("*": every request but these switches); ?clear=1
// starts every count again.
Reply RequestCount(Context& context, const Incoming& in) {
    if (!FromLoopback(in)) return Forbidden();
    if (in.Has("clear")) {
        context.requests.Clear();
        return Text("OK");
    }
    return Text(std::to_string(context.requests.Of(FaultKey(in.Param("path")))));
}

// ?path=P: the body of the last request that reached that page, as it arrived (form-encoded), or
// a multipart form's parts, one line each (name=value, name=file "file name" of N bytes).
Reply LastRequestBody(Context& context, const Incoming& in) {
    if (!FromLoopback(in)) return Forbidden();
    return Bytes(context.requests.LastBody(FaultKey(in.Param("path"))), "text/plain");
}
}  // namespace

void AddAdminPages(Router& router) {
    router.Get("/__admin/fault", Access::Public, FaultSwitch);
    router.Get("/__admin/settings", Access::Public, SettingsSwitch);
    router.Get("/__admin/requests", Access::Public, RequestCount);
    router.Get("/__admin/last_body", Access::Public, LastRequestBody);
    router.Get("/__admin/reset", Access::Public, Reset);
    router.Get("/__admin/sessions", Access::Public, SessionSwitch);
}

}  // namespace localservice
