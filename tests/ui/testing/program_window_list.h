#pragma once
// Every window of the program, one row each, for the tests that go over them all: how the agent
// opens it, its list (if it has one), whether Escape closes it, and what the scale test measures.
// A new window is one row here; the scale, plain-text, keyboard, list-window, owned-window and
// long-session tests take their rows from this list.
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

#include "app/entry_items.h"
#include "mainwindow/main_window.h"

namespace testing_support {

// How the agent opens the window.
enum class Opening {
    AtStart,     // the login and main windows: the program shows them
    Toolbar,     // the main window's toolbar item `item`
    UserMenu,    // the user list's row menu item `item`, for the first user
    MainButton,  // the main window's button `button`
    Button,      // the button `button` of the window `from`
    Own,         // a way of its own (desktop_testing::OpenedWindows writes it out), from `from` if set
};

// What a window opened the ordinary way shows before it is measured.
enum class Ready {
    Shown,           // nothing to wait for
    ListLoaded,      // its paged list loaded
    PictureGone,     // its loading picture hidden
    PictureAndList,  // both
    ItemsListed,     // the list box `itemsBox` holds items once opened
};

enum class Escape {
    Closes,    // Escape closes it
    Stays,     // Escape leaves it open
    NotTried,  // another row's window (the same window in another state) or a question of its own
};

// The parts of a list of the paged-list pattern, by objectName, and its accessible grid name.
struct ListParts {
    const char* grid;
    const char* gridName;
    const char* hint;
    const char* picture;
    const char* sortToggle = "";    // empty: the list has none
    const char* exportButton = "";  // empty: the list has none
    const char* exportTip = "";
    bool refreshKey = false;  // F5 reloads it
};

struct ProgramWindow {
    const char* name;       // the tests' name for it (a row name)
    const char* className;  // the window's class, as Qt names it
    Opening opening;
    int item = 0;                // Toolbar or UserMenu: its entry's number (app/entry_items.h)
    const char* caption = "";    // the entry's caption in the main window (toolbar, menu, button)
    const char* from = "";       // Button, Own: the window (by name) it is opened from
    const char* button = "";     // MainButton, Button: the button that opens it
    bool ownWay = false;         // opened by code of its own although it has an entry
    Ready ready = Ready::Shown;  // for a window opened the ordinary way
    const char* itemsBox = "";   // Ready::ItemsListed
    const ListParts* list = nullptr;
    Escape escape = Escape::Closes;
    int texts = 0;   // the scale test measures at least so many texts; 0: not in the sweep
    QSize design{};  // the window's design size, where the scale test checks it
};

namespace window_lists {
inline constexpr ListParts kUsers{"超级列表框EX_代理用户列表",
                                  "代理用户列表",
                                  "标签_加载数据提示",
                                  "图片框EX_代理加载",
                                  "图片框_代理排序",
                                  "按钮EX_导出代理列表",
                                  "导出",
                                  true};
// The two consumption windows share one list window's parts.
inline constexpr ListParts kConsumption{"超级列表框EX_消费列表", "消费列表",    "标签_加载数据提示",
                                        "图片框EX_代理加载",     "图片框_排序", "按钮EX_导出开通列表",
                                        "导出到Excel",           true};
inline constexpr ListParts kWithdrawals{"超级列表框EX_提现记录列表",
                                        "收支列表",
                                        "标签_加载数据提示",
                                        "图片框EX_代理加载",
                                        "图片框_排序",
                                        "按钮EX_导出收支列表",
                                        "导出到Excel",
                                        true};
inline constexpr ListParts kRegions{
    "超级列表框EX_区域列表", "区域列表", "标签_区域提示", "图片框EX_代理加载", "", "", "", true};
inline constexpr ListParts kMessages{
    "超级列表框EX_权限列表", "消息列表", "标签_加载数据提示", "图片框EX_加载", "", "", "", false};
}  // namespace window_lists

// In the order the sweeps go over them.
inline const QList<ProgramWindow>& EveryProgramWindow() {
    using namespace window_lists;
    static const QList<ProgramWindow> windows = {
        {.name = "login",
         .className = "login::LoginWindow",
         .opening = Opening::AtStart,
         .escape = Escape::Stays,
         .texts = 3,
         .design = {492, 475}},
        {.name = "main",
         .className = "mainwindow::MainWindow",
         .opening = Opening::AtStart,
         .list = &kUsers,
         .escape = Escape::Stays,
         .texts = 20,
         .design = {1218, 614}},
        {.name = "income",
         .className = "finance::OverallConsumptionWindow",
         .opening = Opening::Toolbar,
         .item = app::kIncomeItem,
         .caption = "查询收入",
         .ready = Ready::ListLoaded,
         .list = &kConsumption,
         .texts = 11},
        {.name = "income chart",
         .className = "finance::OverallConsumptionWindow",
         .opening = Opening::Own,
         .from = "income",
         .escape = Escape::NotTried,
         .texts = 11},
        {.name = "consumption",
         .className = "finance::ConsumptionQueryWindow",
         .opening = Opening::UserMenu,
         .item = app::kConsumptionItem,
         .caption = "查询消费",
         .ready = Ready::ListLoaded,
         .list = &kConsumption,
         .texts = 6},
        {.name = "products",
         .className = "finance::ProductQueryWindow",
         .opening = Opening::UserMenu,
         .item = app::kProductsItem,
         .caption = "查询产品",
         .ready = Ready::PictureGone,
         .texts = 1},
        {.name = "remark",
         .className = "finance::FollowRemarkWindow",
         .opening = Opening::UserMenu,
         .item = app::kRemarkItem,
         .caption = "用户备注",
         .texts = 2},
        {.name = "my info",
         .className = "finance::MyInfoWindow",
         .opening = Opening::Toolbar,
         .item = app::kMyInfoItem,
         .caption = "个人中心",
         .ready = Ready::PictureAndList,
         .list = &kRegions,
         .texts = 16},
        {.name = "withdrawals",
         .className = "finance::WithdrawalQueryWindow",
         .opening = Opening::Button,
         .from = "my info",
         .button = "按钮EX1",
         .ready = Ready::ListLoaded,
         .list = &kWithdrawals,
         .texts = 6},
        {.name = "identity",
         .className = "finance::EditIdentityWindow",
         .opening = Opening::Button,
         .from = "my info",
         .button = "按钮EX8",
         .texts = 4},
        {.name = "sms top-up",
         .className = "payment::SmsTopUpWindow",
         .opening = Opening::Button,
         .from = "my info",
         .button = "按钮EX3",
         .ready = Ready::ItemsListed,
         .itemsBox = "组合框EX_短信数量列表",
         .texts = 7},
        // The list even while a message is unread (the toolbar then shows that message).
        {.name = "messages",
         .className = "messaging::MessageListWindow",
         .opening = Opening::Toolbar,
         .item = app::kMessagesItem,
         .caption = "消息中心",
         .ownWay = true,
         .list = &kMessages,
         .texts = 4},
        {.name = "message view",
         .className = "messaging::MessageViewWindow",
         .opening = Opening::Own,
         .from = "messages",
         .texts = 2},
        // Waited for until it is ready for typing.
        {.name = "chat",
         .className = "messaging::SendMessageWindow",
         .opening = Opening::Toolbar,
         .item = app::kServiceItem,
         .caption = "联系客服",
         .ownWay = true,
         .texts = 15},
        {.name = "payment",
         .className = "payment::AddUserTimeWindow",
         .opening = Opening::Toolbar,
         .item = app::kTopUpItem,
         .caption = "充值中心",
         .ready = Ready::ItemsListed,
         .itemsBox = "组合框EX_用户时长列表",
         .texts = 10},
        // Waited for until its QR picture is drawn.
        {.name = "promotion",
         .className = "promotion::PromotionLinkWindow",
         .opening = Opening::Toolbar,
         .item = app::kPromotionItem,
         .caption = "推广连接",
         .ownWay = true,
         .texts = 5},
        {.name = "password prompt",
         .className = "payment::InputBoxWindow",
         .opening = Opening::Own,
         .from = "payment",
         .texts = 2},
        {.name = "export progress",
         .className = "exporting::ExportProgressWindow",
         .opening = Opening::Own,
         .texts = 2},
        {.name = "trial question",
         .className = "ui::MessageBoxWindow",
         .opening = Opening::Own,
         .from = "products",
         .texts = 4},
        {.name = "long notice", .className = "ui::MessageBoxWindow", .opening = Opening::Own, .texts = 3},
        {.name = "exit question",
         .className = "ui::MessageBoxWindow",
         .opening = Opening::MainButton,
         .caption = "退出提示",
         .button = "按钮_关闭",
         .escape = Escape::NotTried},
    };
    return windows;
}

// The row of `name`; null when no window has that name.
inline const ProgramWindow* FindProgramWindow(const QString& name) {
    for (const ProgramWindow& window : EveryProgramWindow())
        if (name == QLatin1String(window.name)) return &window;
    return nullptr;
}

// The rows that pass `keep`, in the list's order.
inline QList<ProgramWindow> ProgramWindowsWhere(const std::function<bool(const ProgramWindow&)>& keep) {
    QList<ProgramWindow> kept;
    for (const ProgramWindow& window : EveryProgramWindow())
        if (keep(window)) kept << window;
    return kept;
}

// Every window the sweeps measure.
inline QList<ProgramWindow> SweptWindows() {
    return ProgramWindowsWhere([](const ProgramWindow& w) { return w.texts > 0; });
}

// The windows the agent opens straight from the main window: its toolbar, its row menu, its buttons.
inline QList<ProgramWindow> WindowsOfTheMainWindow() {
    return ProgramWindowsWhere([](const ProgramWindow& w) {
        return w.opening == Opening::Toolbar || w.opening == Opening::UserMenu ||
               w.opening == Opening::MainButton;
    });
}

// The windows whose Escape is tried, a window opened from another before its owner (Escape may
// hide the owner with it); those that stay, last.
inline QList<ProgramWindow> EscapeOrder() {
    QList<ProgramWindow> order;
    std::function<void(const ProgramWindow&)> add = [&](const ProgramWindow& window) {
        for (const ProgramWindow& opened : EveryProgramWindow())
            if (QLatin1String(opened.from) == QLatin1String(window.name)) add(opened);
        if (window.escape == Escape::Closes) order << window;
    };
    for (const ProgramWindow& window : EveryProgramWindow())
        if (!*window.from) add(window);
    order << ProgramWindowsWhere([](const ProgramWindow& w) { return w.escape == Escape::Stays; });
    return order;
}

}  // namespace testing_support
