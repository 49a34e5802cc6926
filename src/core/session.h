#pragma once
// What every window of one run shares: the service address, who is logged in, the user picked in
// the main list and the messaging texts. The application owns one and hands it to the windows; a
// test builds a window on a fresh one. Used on the user-interface thread only (the online check
// works on a copy of the base address). Each subsystem keeps the rest of its state beside its
// windows.
#include <string>

namespace core {

struct Session {
    std::string baseAddress;  // ends in "/"
    std::string agentName;

    int selectedUserRow = 0;   // 1-based row of the main user list, 0 none
    std::string selectedUser;  // user key of the last right-click or double-click

    std::string recipientId;  // chat recipient identifier
    std::string replyName;    // sender name of the message last shown
    std::string replyId;      // sender identifier of the message last shown
};

}  // namespace core
