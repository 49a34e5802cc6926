// MainWindow: the user list (columns, kind and year boxes, the two queries, the row menu).
#include <QAction>
#include <QShortcut>

#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/replies.h"
#include "mainwindow/kind_box.h"
#include "mainwindow/main_window.h"
#include "mainwindow/user_find.h"
#include "mainwindow/user_list_rows.h"
#include "ui/blocking.h"
#include "ui/window_parts.h"

namespace mainwindow {
namespace {

const QString kLoadingHint = QStringLiteral("数据较大，正在努力加载，请稍后");
constexpr int kDeferredLoadMs = 3000;

}  // namespace

void MainWindow::BuildUserList() {
    listState_.page = 1;
    ui::Grid* grid = 超级列表框EX_代理用户列表;
    userMenu_ = new ui::IconMenu(this, QStringLiteral("菜单_代理用户"));
    userMenu_->setAccessibleName(QStringLiteral("用户操作"));
    menuEntries_ = new Entries(this, QStringLiteral(":/lnldl/mainwindow/menu_default.png"),
                               [](int item) { return item >= 1; });
    connect(menuEntries_, &Entries::added, this, &MainWindow::FillUserMenu);

    // The order starts at DESC in the state; the toggle shows it once the list binds it.
    listState_.order = "DESC";
    组合框EX_提现时间列表->setAccessibleName(QStringLiteral("注册年份"));
    // Another order is another view: the kept pages go before the list loads page 1 in it.
    connect(图片框_代理排序, &ui::SortToggle::flipped, this, [this] {
        if (find_) find_->Drop();
    });
    userList_ = ui::MakePagedList(
        this, listState_,
        {超级列表框EX_代理用户列表, pageBar_, 图片框EX_代理加载, 标签_加载数据提示, 图片框_代理排序},
        {.gridName = QStringLiteral("代理用户列表"),
         .columns = {{"序号", 60},
                     {"用户账号", 130},
                     {"状态", 80},
                     {"所属类型", 200},
                     {"累计佣金", 150},
                     {"用户手机号", 140},
                     {"注册时间", 170},
                     {"备注", 220},
                     {"", 0}},
         .exportButton = 按钮EX_导出代理列表,
         .exportTip = QStringLiteral("导出"),
         .timerName = QStringLiteral("时钟_刷新代理信息")},
        [this](const core::ListState& state) { return UserQuery(state); });
    BuildFind();
    // F5 only while no load is waiting or running; the toolbar button always reloads.
    ui::AddRefreshKey(
        this, [this] { return !userList_->Loading(); }, [this] { ReloadUserList(); });

    connect(组合框EX_持仓账户列表, &QComboBox::activated, this, &MainWindow::KindOrYearChosen);
    connect(组合框EX_提现时间列表, &ui::YearBox::itemChosen, this, &MainWindow::KindOrYearChosen);
    connect(grid, &ui::Grid::rowRightClicked, this, &MainWindow::RowRightClicked);
    connect(grid, &ui::Grid::rowDoubleClicked, this, &MainWindow::RowDoubleClicked);
    FetchRegions();
}

ui::PageQuery MainWindow::UserQuery(const core::ListState& state) const {
    const std::string year = 组合框EX_提现时间列表->Year().toStdString();
    const int selection = 组合框EX_持仓账户列表->Selection();
    ui::PageQuery query;
    if (selection > kFixedKindItems - 1) {
        // "区域代理" lists every region; a region item lists that region only.
        const std::string region =
            selection == kFixedKindItems ? std::string() : 组合框EX_持仓账户列表->currentText().toStdString();
        query.call =
            core::protocol::RegionalAgents(session_.baseAddress, state.page, region, state.order, year);
        query.loadingText = QStringLiteral("正在查询区域代理用户，请稍后");
        // A region without users is no list to page through; a failed request keeps the label.
        query.failureKeepsPageLabel = true;
        query.rows = RegionalRows;
        return query;
    }
    const int kind = std::max(selection, 1);
    query.call = core::protocol::RecommendedUsers(session_.baseAddress, state.page, state.order, kind, year);
    query.loadingText = QStringLiteral("正在查询推荐用户及子级代理用户，请稍后");
    query.rows = [kind](const core::http::Response& reply, const core::ListState& s) {
        return RecommendedRows(reply, s, kind);
    };
    return query;
}

void MainWindow::FetchRegions() {
    // The region names come once, after the fixed items; a fetch that brought none is tried again.
    if (组合框EX_持仓账户列表->count() > kFixedKindItems || fetchingRegions_) return;
    fetchingRegions_ = true;
    // Off the user-interface thread, so the window shows at once; the regions are there long before
    // the first list loads.
    ui::SendAsync(this, core::protocol::RegionNames(session_.baseAddress),
                  [this](core::http::Response reply) {
                      fetchingRegions_ = false;
                      const std::string text = core::protocol::ReadText(reply.body);
                      if (text.find(',') == std::string::npos) return;
                      for (const std::string& region : core::protocol::ReadFields(reply.body, ','))
                          组合框EX_持仓账户列表->addItem(QString::fromStdString(region));
                  });
}

void MainWindow::BuildFind() {
    findBox->setPlaceholderText(QStringLiteral("查找用户"));
    findBox->setAccessibleName(QStringLiteral("查找用户"));
    findBox->setToolTip(QStringLiteral("查找账号、手机号或备注（Ctrl+F）"));
    findHint->setWordWrap(false);
    find_ = new UserFind(this, {findBox, findHint, userList_, pageBar_});
    auto* shortcut = new QShortcut(QKeySequence::Find, this);
    connect(shortcut, &QShortcut::activated, this, [this] {
        findBox->setFocus(Qt::ShortcutFocusReason);
        findBox->selectAll();
    });
}

void MainWindow::ReloadUserList() {
    play_(ui::Sound::Click);
    find_->Drop();
    // A service that failed when the window opened has not given the region items yet.
    FetchRegions();
    userList_->Reload(kDeferredLoadMs, kLoadingHint);
}

void MainWindow::KindOrYearChosen() {
    play_(ui::Sound::Click);
    find_->Drop();
    listState_.page = 1;
    userList_->Reload(kDeferredLoadMs, kLoadingHint);
}

void MainWindow::RowRightClicked(int row, const QPoint& globalPosition) {
    if (row < 1) return;
    session_.selectedUserRow = row;
    session_.selectedUser = 超级列表框EX_代理用户列表->RowKey(row).toStdString();
    // Rows of other agents' regions carry no key and have no menu.
    if (session_.selectedUser == "-" || !userMenu_) return;
    userMenu_->popup(globalPosition);
}

void MainWindow::RowDoubleClicked(int row) {
    if (row < 1) return;
    // The double-click picks the user but leaves the selected row (the remark target) alone.
    session_.selectedUser = 超级列表框EX_代理用户列表->RowKey(row).toStdString();
    if (doubleClickAction_) doubleClickAction_();
}

void MainWindow::FillUserMenu() {
    if (!userMenu_) return;  // released at the exit
    userMenu_->clear();
    for (const Entry& entry : menuEntries_->list()) {
        const int item = entry.item;
        userMenu_->AddItem(QIcon(menuEntries_->IconOf(entry)), entry.text,
                           [this, item] { menuEntries_->Run(item); });
    }
}

void MainWindow::ReleaseUserMenu() {
    delete userMenu_.data();
}

}  // namespace mainwindow
