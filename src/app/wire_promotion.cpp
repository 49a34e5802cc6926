#include <QPointer>
#include <memory>

#include "app/wire_promotion.h"
#include "app/wiring.h"
#include "mainwindow/main_window.h"
#include "promotion/promotion_link_window.h"
#include "promotion/qr_picture.h"
#include "ui/show_or_create.h"

namespace app {

// 推广连接 opens the promotion window: created once as a child of the main window, then only shown
// again.
void WirePromotion(mainwindow::MainWindow& main) {
    auto window = std::make_shared<QPointer<promotion::PromotionLinkWindow>>();
    main.toolbarEntries().Add({.item = kPromotionItem,
                               .text = QStringLiteral("推广连接"),
                               .icon = QStringLiteral(":/lnldl/mainwindow/toolbar_promotion.png"),
                               .action = [&main, window] {
                                   // A click that arrives while the picture is being made must not
                                   // start a second encode.
                                   if (promotion::QrPictureInProgress()) return;
                                   ui::ShowOrCreate(*window, [&main] {
                                       return new promotion::PromotionLinkWindow(&main, main.session(),
                                                                                 main.settings());
                                   });
                               }});
}

}  // namespace app
