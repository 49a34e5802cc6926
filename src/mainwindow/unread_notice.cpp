#include "mainwindow/unread_notice.h"

namespace mainwindow {

std::optional<std::string> UnreadNoticeBody(const UnreadChange& change) {
    if (change.looking || change.count < 1 || change.count <= change.shown) return std::nullopt;
    const std::string count = std::to_string(change.count);
    if (change.firstCount) return "您有 " + count + " 条未读消息";
    const long arrived = change.count - change.shown;
    if (arrived == change.count) return "收到 " + count + " 条新消息";
    return "收到 " + std::to_string(arrived) + " 条新消息，共 " + count + " 条未读";
}

}  // namespace mainwindow
