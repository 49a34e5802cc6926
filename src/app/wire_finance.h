#pragma once
// The numbers of the finance subsystem's entries of the main window (mainwindow::Entry::item), for
// wire_finance.cpp and the tests that reach an entry by its button (按钮_工具条_<n>) or menu place. Each
// subsystem keeps its own numbers here, beside its wiring; the main window refuses a number
// another subsystem took (mainwindow::Entries::Add), and the owned-window test then finds that
// entry opening another window.
namespace app {

// The toolbar (3 is the main window's own 刷新(F5); a new entry takes one from 14 on).
inline constexpr int kIncomeItem = 1;  // 查询收入
inline constexpr int kMyInfoItem = 7;  // 个人中心

// The user list's menu (a new entry takes the next free number).
inline constexpr int kConsumptionItem = 1;  // 查询消费
inline constexpr int kProductsItem = 2;     // 查询产品
inline constexpr int kRemarkItem = 3;       // 用户备注

}  // namespace app
