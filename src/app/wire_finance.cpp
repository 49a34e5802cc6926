#include <QPointer>
#include <memory>

#include "app/wire_finance.h"
#include "app/wiring.h"
#include "finance/consumption_query_window.h"
#include "finance/follow_remark_window.h"
#include "finance/my_info_window.h"
#include "finance/overall_consumption_window.h"
#include "finance/product_query_window.h"
#include "mainwindow/main_window.h"
#include "payment/sms_top_up_window.h"
#include "ui/show_or_create.h"

namespace app {
namespace {

// The finance windows of the run: created on first use as children of the main window, then only
// shown again (the remark window is made anew each time).
struct FinanceWindows {
    QPointer<finance::ConsumptionQueryWindow> consumption;
    QPointer<finance::OverallConsumptionWindow> overall;
    QPointer<finance::MyInfoWindow> myInfo;
    QPointer<finance::ProductQueryWindow> products;
};

// A query window of the run: made as a child of the main window at first, afterwards shown again
// with its query re-armed.
template <typename W>
W* ShowQueryWindow(QPointer<W>& window, mainwindow::MainWindow* owner, core::Session& session) {
    return ui::ShowOrCreate<W>(
        window, [&] { return new W(owner, session); }, [](W& shown) { shown.ShowAgain(); });
}

}  // namespace

// Toolbar 1 查询收入 and 7 个人中心; the user list's 查询消费, 查询产品, 用户备注 and its double-click.
void WireFinance(mainwindow::MainWindow& main) {
    auto windows = std::make_shared<FinanceWindows>();
    mainwindow::MainWindow* owner = &main;
    core::Session* session = &main.session();

    const auto openConsumption = [windows, owner, session](bool showLoading) {
        finance::ConsumptionQueryWindow* window = ShowQueryWindow(windows->consumption, owner, *session);
        if (showLoading) window->ShowLoading();
    };

    main.toolbarEntries().Add(
        {.item = kIncomeItem,
         .text = QStringLiteral("查询收入"),
         .icon = QStringLiteral(":/lnldl/mainwindow/toolbar_income.png"),
         .action = [windows, owner, session] { ShowQueryWindow(windows->overall, owner, *session); }});
    // MyInfoWindow's SMS button opens the payment subsystem's SMS top-up over it.
    main.toolbarEntries().Add({.item = kMyInfoItem,
                               .text = QStringLiteral("个人中心"),
                               .icon = QStringLiteral(":/lnldl/mainwindow/toolbar_my_info.png"),
                               .action = [windows, owner, session] {
                                   ui::ShowOrCreate<finance::MyInfoWindow>(windows->myInfo, [&] {
                                       return new finance::MyInfoWindow(
                                           owner, *session,
                                           [session](QWidget* myInfo, std::function<void()> changed) {
                                               payment::OpenSmsTopUp(myInfo, *session, std::move(changed));
                                           });
                                   });
                               }});
    mainwindow::Entries& menu = main.userMenuEntries();
    menu.Add({.item = kConsumptionItem,
              .text = QStringLiteral("查询消费"),
              .icon = QStringLiteral(":/lnldl/mainwindow/menu_consumption.png"),
              .action = [openConsumption] { openConsumption(true); }});
    menu.Add({.item = kProductsItem,
              .text = QStringLiteral("查询产品"),
              .icon = QStringLiteral(":/lnldl/mainwindow/menu_products.png"),
              .action = [windows, owner, session] {
                  ShowQueryWindow(windows->products, owner, *session)->ShowLoading();
              }});
    menu.Add({.item = kRemarkItem,
              .text = QStringLiteral("用户备注"),
              .icon = QStringLiteral(":/lnldl/mainwindow/menu_remark.png"),
              .action = [owner, session] {
                  (new finance::FollowRemarkWindow(owner, *session, owner->UserGrid()))->Open();
              }});
    main.SetDoubleClickAction([openConsumption] { openConsumption(false); });
}

}  // namespace app
