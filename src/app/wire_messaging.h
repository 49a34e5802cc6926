#pragma once
// The numbers of the messaging subsystem's entries of the main window (mainwindow::Entry::item), for
// wire_messaging.cpp and the tests that reach an entry by its button (按钮_工具条_<n>) or menu place. Each
// subsystem keeps its own numbers here, beside its wiring; the main window refuses a number
// another subsystem took (mainwindow::Entries::Add), and the owned-window test then finds that
// entry opening another window.
namespace app {

// The toolbar.
inline constexpr int kMessagesItem = 5;  // 消息中心
inline constexpr int kServiceItem = 9;   // 联系客服

}  // namespace app
