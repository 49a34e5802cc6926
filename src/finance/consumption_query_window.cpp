#include "finance/consumption_query_window.h"

#include <QScrollBar>

#include "core/protocol/finance_endpoints.h"
#include "finance/consumption_rows.h"
#include "ui/controls.h"
#include "ui/named.h"

namespace finance {

ConsumptionQueryWindow::ConsumptionQueryWindow(QWidget* parent, core::Session& session)
    : ConsumptionListWindow(parent, session,
                            {QStringLiteral("消费详情查询"), QSize(1174, 579), QRect(24, 88, 1128, 440), 800,
                             QStringLiteral("按钮EX_刷新代理消费列表")}),
      按钮EX_刷新代理消费列表(list_->parts().refresh),
      shownUser_(session.selectedUser) {
    setObjectName("ConsumptionQueryWindow");
    // Reached after the export button.
    setTabOrder(ExportButton(), 按钮EX_刷新代理消费列表);
    connect(按钮EX_刷新代理消费列表, &QPushButton::clicked, this, &ConsumptionQueryWindow::Refresh);
    list_->Arm(100);
}

void ConsumptionQueryWindow::ShowAgain() {
    // Another user's records start on their first page, from their first column: his list may be
    // shorter than the page the previous user was left on, and the account column must show.
    if (session_.selectedUser != shownUser_) {
        shownUser_ = session_.selectedUser;
        state_.page = 1;
        ListGrid()->horizontalScrollBar()->setValue(0);
    }
    list_->Arm(500);
}

ui::PageQuery ConsumptionQueryWindow::Query(const core::ListState& state) const {
    ui::PageQuery query;
    query.call =
        core::protocol::UserConsumption(session_.baseAddress, session_.selectedUser, state.page, state.order);
    query.loadingText = kConsumptionLoadingText;
    query.rows = [](const core::http::Response& reply, const core::ListState& s) {
        return ConsumptionPage(reply, s.page, Numbering::AcrossPages);
    };
    return query;
}

void ConsumptionQueryWindow::Refresh() {
    按钮EX_刷新代理消费列表->setEnabled(false);
    if (!list_->Loading()) list_->Load();
    按钮EX_刷新代理消费列表->setEnabled(true);
}

}  // namespace finance
