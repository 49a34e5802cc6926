#include <QPointer>
#include <memory>

#include "app/wire_payment.h"
#include "app/wiring.h"
#include "mainwindow/main_window.h"
#include "payment/add_user_time_window.h"
#include "ui/show_or_create.h"

namespace app {

// Toolbar item 13, 充值中心: the payment window over the main window; pressed again while it is
// open, the same window comes forward rather than a second one with its own orders.
void WirePayment(mainwindow::MainWindow& main) {
    auto window = std::make_shared<QPointer<payment::AddUserTimeWindow>>();
    main.toolbarEntries().Add({.item = kTopUpItem,
                               .text = QStringLiteral("充值中心"),
                               .icon = QStringLiteral(":/lnldl/mainwindow/toolbar_top_up.png"),
                               .action = [&main, window] {
                                   ui::ShowOrCreate(*window, [&main] {
                                       return new payment::AddUserTimeWindow(&main, main.session());
                                   });
                               }});
}

}  // namespace app
