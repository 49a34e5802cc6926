#pragma once
// The numbers of the entries the wiring adds to the main window (mainwindow::Entry::item), for the
// wiring files and the tests that reach an entry by its button (按钮_工具条_<n>) or menu place. A
// new entry takes a free number of its list: on the toolbar one after the last (14 and on, the
// narrower places), on the menu the next.
namespace app {

// The toolbar: 3 is the main window's own 刷新(F5).
inline constexpr int kIncomeItem = 1;      // 查询收入
inline constexpr int kMessagesItem = 5;    // 消息中心
inline constexpr int kMyInfoItem = 7;      // 个人中心
inline constexpr int kServiceItem = 9;     // 联系客服
inline constexpr int kPromotionItem = 11;  // 推广连接
inline constexpr int kTopUpItem = 13;      // 充值中心

// The user list's menu.
inline constexpr int kConsumptionItem = 1;  // 查询消费
inline constexpr int kProductsItem = 2;     // 查询产品
inline constexpr int kRemarkItem = 3;       // 用户备注

}  // namespace app
