#pragma once
// The numbers of the promotion subsystem's entries of the main window (mainwindow::Entry::item), for
// wire_promotion.cpp and the tests that reach an entry by its button (按钮_工具条_<n>) or menu place. Each
// subsystem keeps its own numbers here, beside its wiring; the main window refuses a number
// another subsystem took (mainwindow::Entries::Add), and the owned-window test then finds that
// entry opening another window.
namespace app {

// The toolbar.
inline constexpr int kPromotionItem = 11;  // 推广连接

}  // namespace app
