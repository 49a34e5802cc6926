#pragma once
// The numbers of the payment subsystem's entries of the main window (mainwindow::Entry::item), for
// wire_payment.cpp and the tests that reach an entry by its button (按钮_工具条_<n>) or menu place. Each
// subsystem keeps its own numbers here, beside its wiring; the main window refuses a number
// another subsystem took (mainwindow::Entries::Add), and the owned-window test then finds that
// entry opening another window.
namespace app {

// The toolbar.
inline constexpr int kTopUpItem = 13;  // 充值中心

}  // namespace app
