#pragma once
// When a new unread count from the online check earns a desktop notice, and what the notice says.
// A plain function, so the rules are tested as a table.
#include <optional>
#include <string>

namespace mainwindow {

inline constexpr const char* kUnreadNoticeSummary = "新消息";

struct UnreadChange {
    long shown = 0;           // the count the badge showed before the check (0 when empty)
    long count = 0;           // the count the check read (0 for none or a failed request, -1 outdated)
    bool firstCount = false;  // no count has been read since the login
    bool looking = false;     // the agent is looking at the main window
};

// The notice's body for a count that rose while the agent was not looking, nothing otherwise.
// The first count after the login is one summary of what is waiting; a later rise says how many
// came and how many wait in all. The count page names no sender, so neither does the notice.
std::optional<std::string> UnreadNoticeBody(const UnreadChange& change);

}  // namespace mainwindow
