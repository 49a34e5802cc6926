#pragma once
// The state of one run that the windows share and that is not a widget. The application owns one
// instance and hands it to the windows that use it; a test builds a window on a fresh one.
// Used on the user-interface thread only; the online check reads a copy of the base address.
#include <string>
#include <vector>

namespace core {

// A paged list: current page (from 1), total pages (0 until a reply gives it), sort order.
struct ListState {
    int page = 1;
    int totalPages = 0;
    std::string order = "DESC";  // "ASC" or "DESC", sent as paixu

    // "page/total" (page 2 of 7 reads 2/7; a list without a page count reads 1/0), or "0/0" when
    // the reply had no records.
    std::string PageLabel(bool hasRecords = true) const;
    // The sort toggle: back to page 1 with the other order.
    void FlipOrder();
};

struct UserListState : ListState {
    int kind = 1;        // 1 recommended users, 2 sub-users, 3 regional agents
    std::string region;  // the region of kind 3
    std::string year;    // year filter, empty for all
};

struct PaymentState {
    std::vector<std::string> priceList;
    int chosenPrice = 0;
    double topUpFactor = 0;
    std::string passwordPrompt;
    bool promptConfirmed = false;
    std::string typedPassword;
};

struct AppState {
    std::string baseAddress;  // ends in "/"
    std::string agentName;

    int selectedUserRow = 0;  // 1-based row of the main user list, 0 none
    std::string selectedUser;

    std::vector<std::string> notices;
    int noticeIndex = 0;

    UserListState userList;
    ListState consumption;         // ConsumptionQueryWindow
    ListState overallConsumption;  // OverallConsumptionWindow
    ListState withdrawals;         // WithdrawalQueryWindow
    ListState regions;             // region list of MyInfoWindow
    ListState messages;            // MessageListWindow

    std::string RecipientId;
    std::string ReplyName;
    std::string ReplyId;

    std::string chatDirectory;
    PaymentState payment;
    int emoticonCount = 99;
};

}  // namespace core
